#!/usr/bin/env bash
# Fails when a source file under src/ includes a header of its own floor's level or above,
# other than its own floor's: each floor builds only on those below it. From the bottom up:
# lua, script, dessin, then document and widgets side by side, apercu, and the program (app,
# graphics and events, one floor).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"

declare -A niveau=(
    [lua]=0 [script]=1 [dessin]=2 [document]=3 [widgets]=3 [apercu]=4
    [app]=5 [graphics]=5 [events]=5
)

fautes=0
fichiers=0
for etage in "${!niveau[@]}"; do
    for fichier in src/"$etage"/*.cpp src/"$etage"/*.h; do
        [ -e "$fichier" ] || continue
        fichiers=$((fichiers + 1))
        while IFS= read -r ligne; do
            inclus="${ligne#*\"}"
            autre="${inclus%%/*}"
            # A header of no floor (generated, or beside the file) is not checked, nor one of
            # the file's own floor.
            if [ "$autre" = "$inclus" ] || [ -z "${niveau[$autre]+x}" ] || [ "$autre" = "$etage" ]; then
                continue
            fi
            if [ "${niveau[$autre]}" -lt "${niveau[$etage]}" ]; then
                continue
            fi
            if [ "${niveau[$autre]}" -eq 5 ] && [ "${niveau[$etage]}" -eq 5 ]; then
                continue
            fi
            echo "$fichier : inclut « ${inclus%\"*} », d'un étage qui n'est pas au-dessous de « $etage »" >&2
            fautes=$((fautes + 1))
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$fichier" || true)
    done
done

if [ "$fautes" -gt 0 ]; then
    echo "inclusions : $fautes à revoir" >&2
    exit 1
fi
echo "inclusions : $fichiers fichiers sans remarque"
