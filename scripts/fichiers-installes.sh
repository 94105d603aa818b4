# shellcheck shell=bash
# Sourced by the install checks: what an install of Vorlune puts under its prefix.

# Checks that every file is in place under the given prefix, with every picture the installed
# README and manual show and the manual the README links, and that the desktop entry and the
# metainfo pass their validators; the first argument is the application id.
verifier_fichiers_installes() {
    local id="$1" prefixe="$2" fichier page cible
    for fichier in bin/vorlune \
        "share/applications/$id.desktop" \
        "share/icons/hicolor/scalable/apps/$id.svg" \
        "share/metainfo/$id.metainfo.xml" \
        share/man/man1/vorlune.1.gz \
        share/doc/vorlune/README.md \
        share/doc/vorlune/docs/manuel.md \
        share/doc/vorlune/copyright \
        share/doc/vorlune/changelog.gz; do
        [ -f "$prefixe/$fichier" ] || { echo "Absent de l'installation : $fichier" >&2; return 1; }
    done
    for page in share/doc/vorlune/README.md share/doc/vorlune/docs/manuel.md; do
        while IFS= read -r cible; do
            [ -f "$(dirname "$prefixe/$page")/$cible" ] \
                || { echo "$page montre $cible, absent de l'installation" >&2; return 1; }
        done < <(grep -oE '\]\([^)]*(\.png|manuel\.md)\)' "$prefixe/$page" | sed 's/^](//; s/)$//')
    done
    [ -x "$prefixe/bin/vorlune" ] || { echo "bin/vorlune n'est pas exécutable" >&2; return 1; }
    desktop-file-validate "$prefixe/share/applications/$id.desktop"
    appstreamcli validate --no-net "$prefixe/share/metainfo/$id.metainfo.xml"
}
