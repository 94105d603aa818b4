#!/usr/bin/env bash
# Builds Vorlune for 64-bit Windows on Debian 12 and tests it under wine:
#   1. installs the MinGW-w64 cross compiler, wine and the build tools from Debian;
#   2. gets the sources of Qt (the version of the host's Qt tools) and Lua 5.1 with
#      `apt-get source`, adding source entries for the archive the machine already uses;
#   3. cross-builds Qt once into a cache outside the tree, named after its version and options;
#   4. cross-builds vorlune.exe and the tests (build-windows/);
#   5. lays out build-windows/Vorlune/ and zips it into build-windows/Vorlune-windows-x64.zip,
#      and checks that the folder holds every DLL the program imports, recursively;
#   6. runs the whole test suite under wine through CTest, on the offscreen platform;
#   7. starts vorlune.exe under wine in Xvfb and takes a picture of each tab.
# Usage: scripts/windows.sh [build dir, default build-windows]
# VORLUNE_CACHE (default ~/.cache/vorlune) holds the Qt and Lua builds and the sources;
# VORLUNE_JOBS (default: one per core) sets how many build and test jobs run at once.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$(realpath -m "${1:-$racine/build-windows}")"
cache="${VORLUNE_CACHE:-$HOME/.cache/vorlune}"
travaux="${VORLUNE_JOBS:-$(nproc)}"
boite="$racine/cmake/mingw-w64-x86_64.cmake"
triplet=x86_64-w64-mingw32
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi

etape() { printf '\n== %s (%s)\n' "$1" "$(date +%T)"; }
secondes() { echo $(($(date +%s) - $1)); }
debut_total=$(date +%s)

# 1. Packages
etape "Paquets"
"$racine/scripts/dependances.sh" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    wine wine64 dpkg-dev qt6-base-dev-tools qt6-translations-l10n librsvg2-bin icoutils zip \
    xvfb openbox xdotool imagemagick x11-utils fonts-dejavu-core

# 2. Sources
# Writes deb-src entries for every Debian suite of this release that the machine's own
# deb822 entries name, with the same archive, components and key.
ajouter_sources() {
    local codename fichier="/etc/apt/sources.list.d/vorlune-sources.sources"
    # shellcheck disable=SC1091
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    local entrees
    entrees="$(awk -v codename="$codename" '
        function vider() {
            if (types ~ /(^| )deb( |$)/ && suites ~ "(^| )" codename) {
                printf "Types: deb-src\n%s\n\n", corps
            }
            types = ""; suites = ""; corps = ""
        }
        FNR == 1 { vider() }
        /^[[:space:]]*$/ { vider(); next }
        /^#/ { next }
        /^Types:/ { types = substr($0, 7); next }
        /^Suites:/ { suites = substr($0, 8) }
        { corps = corps (corps == "" ? "" : "\n") $0 }
        END { vider() }
    ' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)"
    if [ -z "$entrees" ]; then
        # One-line entries: "deb [options] archive suite components".
        entrees="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk \
            -v codename="$codename" '$1 == "deb" {
                i = 2
                if ($2 ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
                if ($(i + 1) ~ "^" codename) { $1 = "deb-src"; print }
            }' || true)"
        fichier="/etc/apt/sources.list.d/vorlune-sources.list"
    fi
    [ -n "$entrees" ] || { echo "Aucune entrée Debian $codename dans /etc/apt" >&2; exit 1; }
    echo "Ajout des sources de $codename : $fichier"
    printf '%s\n' "$entrees" | "${sudo[@]}" tee "$fichier" >/dev/null
    "${sudo[@]}" apt-get update -q
}

# Unpacks the Debian source of a package at a version into $cache/src and prints its folder.
source_debian() {
    local paquet="$1" version="$2" dossier="$cache/src/$1-$2"
    if [ ! -f "$dossier/.complet" ]; then
        if ! apt-get source --print-uris "$paquet=$version" >/dev/null 2>&1; then
            ajouter_sources >&2
        fi
        rm -rf "$dossier" && mkdir -p "$dossier"
        (cd "$dossier" && apt-get source -q "$paquet=$version" >&2)
        touch "$dossier/.complet"
    fi
    find "$dossier" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# 3. Qt for Windows
# The host tools must be the same Qt version as the libraries they generate code for.
version_qt="$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)"
version_qt_courte="${version_qt%%+*}"
options_qt=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_png=ON -DFEATURE_jpeg=ON -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON
    # What neither the program nor its tests use, left out so that a cold build on two cores
    # takes less time: the graphics view, PDF, ODF and Markdown, animated and GIF or ICO
    # pictures, and widgets no window shows.
    -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_movie=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_sessionmanager=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_wizard=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF
    -DFEATURE_splashscreen=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_undoview=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_zlib=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    # Debian's tarball leaves out the wintab header that tablet support includes, and the
    # Windows platform plugin does not link without Direct2D.
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
)
# A new Qt version, compiler, toolchain file or option set gets a cache of its own.
empreinte="$(
    {
        echo "$version_qt"
        printf '%s\n' "${options_qt[@]}"
        cat "$boite"
        dpkg-query -W -f='${Version}\n' g++-mingw-w64-x86-64-posix
    } | sha256sum | cut -c1-12
)"
qt="$cache/qt-$version_qt_courte-mingw-$empreinte"

if [ -f "$qt/.complet" ]; then
    etape "Qt $version_qt pour Windows : en cache dans $qt"
else
    etape "Qt $version_qt pour Windows : construction dans $qt ($travaux travaux)"
    debut=$(date +%s)
    sources_qt="$(source_debian qt6-base "$version_qt")"
    # Debian's own patches are applied by dpkg-source when it unpacks the package.
    construction_qt="$cache/build-qt-$empreinte"
    # Only a finished install gets the mark: a broken one is built again.
    rm -rf "$construction_qt" "$qt"
    cmake -S "$sources_qt" -B "$construction_qt" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$boite" -DCMAKE_INSTALL_PREFIX="$qt" "${options_qt[@]}"
    cmake --build "$construction_qt" --parallel "$travaux"
    cmake --install "$construction_qt"
    rm -rf "$construction_qt"
    touch "$qt/.complet"
    echo "Qt construit en $(secondes "$debut") s"
fi

# Qt's French texts are those of Debian's qt6-translations-l10n, the same Qt version: the
# tests find them in Qt's translations folder, as the program does in its own.
mkdir -p "$qt/translations"
cp /usr/share/qt6/translations/qtbase_fr.qm "$qt/translations/"

# Lua 5.1 for Windows
# A static library, found by the tests' pkg-config like Debian's on Linux.
version_lua="$(dpkg-query -W -f='${source:Version}' liblua5.1-0-dev)"
empreinte_lua="$(
    {
        echo "$version_lua"
        dpkg-query -W -f='${Version}\n' gcc-mingw-w64-x86-64-posix
    } | sha256sum | cut -c1-12
)"
lua="$cache/lua-${version_lua%%-*}-mingw-$empreinte_lua"
if [ -f "$lua/.complet" ]; then
    etape "Lua $version_lua pour Windows : en cache dans $lua"
else
    etape "Lua $version_lua pour Windows : construction dans $lua"
    sources_lua="$(source_debian lua5.1 "$version_lua")/src"
    rm -rf "$lua.partiel" && mkdir -p "$lua.partiel"/{include/lua5.1,lib/pkgconfig,obj}
    for fichier in "$sources_lua"/*.c; do
        case "$(basename "$fichier")" in lua.c | luac.c | print.c) continue ;; esac
        echo "$fichier"
    done | xargs -P "$travaux" -I{} sh -c \
        "$triplet-gcc-posix -O2 -w -c {} -o \"$lua.partiel/obj/\$(basename {} .c).o\""
    "$triplet-ar" rcs "$lua.partiel/lib/liblua5.1.a" "$lua.partiel"/obj/*.o
    rm -rf "$lua.partiel/obj"
    cp "$sources_lua"/{lua.h,luaconf.h,lualib.h,lauxlib.h} "$lua.partiel/include/lua5.1/"
    cat >"$lua.partiel/lib/pkgconfig/lua5.1.pc" <<'PC'
prefix=${pcfiledir}/../..
libdir=${prefix}/lib
includedir=${prefix}/include

Name: Lua
Description: Lua language engine, static, for Windows
Version: 5.1.5
Libs: -L${libdir} -llua5.1
Cflags: -I${includedir}/lua5.1
PC
    touch "$lua.partiel/.complet"
    mv "$lua.partiel" "$lua"
fi

# wine
# A prefix of its own in the build folder. wine hands the program no QT_* variable (the tests
# get theirs through scripts/wine-ctest.sh), and QTest logs to the Windows debug channel
# unless told otherwise in the prefix's environment.
export WINEPREFIX="$construction/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
attente_wine=600
export VORLUNE_ATTENTE_WINE=$attente_wine
wine_arreter() { timeout 30 wineserver -k 2>/dev/null || true; }
trap wine_arreter EXIT
if [ ! -f "$WINEPREFIX/.complet" ]; then
    etape "Préfixe wine $WINEPREFIX"
    rm -rf "$WINEPREFIX" && mkdir -p "$construction"
    timeout "$attente_wine" wineboot -i
    timeout "$attente_wine" wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING \
        /t REG_SZ /d 1 /f
    # The offscreen platform of a Windows build draws text with the fonts of one folder.
    timeout "$attente_wine" wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /t REG_SZ \
        /d "$(winepath -w /usr/share/fonts/truetype/dejavu)" /f
    timeout "$attente_wine" wineserver -w
    touch "$WINEPREFIX/.complet"
fi
# The DLLs of Qt and of the MinGW runtime, for the tests that run from the build folder.
runtime_gcc="$(dirname "$("$triplet-g++-posix" -print-file-name=libstdc++-6.dll)")"
runtime_pthread="$(dirname "$("$triplet-g++-posix" -print-file-name=libwinpthread-1.dll)")"
WINEPATH="$(winepath -w "$qt/bin");$(winepath -w "$runtime_gcc");$(winepath -w "$runtime_pthread")"
export WINEPATH

# 4. vorlune.exe and the tests
etape "Vorlune pour Windows dans $construction"
debut=$(date +%s)
# Only the MinGW Lua is visible to pkg-config, never the host's.
PKG_CONFIG_LIBDIR="$lua/lib/pkgconfig" PKG_CONFIG_PATH='' \
    cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$boite" -DCMAKE_PREFIX_PATH="$qt;$lua" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DVORLUNE_WERROR="${VORLUNE_WERROR:-ON}" -DBUILD_TESTING=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$racine/scripts/wine-ctest.sh"
cmake --build "$construction" --parallel "$travaux"
echo "Vorlune et ses tests construits en $(secondes "$debut") s"

# 5. The folder for Windows users and its zip
etape "Dossier et zip"
dossier="$construction/Vorlune"
zip="$construction/Vorlune-windows-x64.zip"
rm -rf "$dossier" "$zip"
mkdir -p "$dossier/plugins/platforms" "$dossier/plugins/imageformats" "$dossier/plugins/styles" \
    "$dossier/translations"
cp "$construction/vorlune.exe" "$dossier/"
cp "$qt/plugins/platforms/qwindows.dll" "$dossier/plugins/platforms/"
cp "$qt/plugins/imageformats/qjpeg.dll" "$dossier/plugins/imageformats/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dossier/plugins/styles/"
cp /usr/share/qt6/translations/qtbase_fr.qm "$dossier/translations/"
# Qt finds its plugins and translations from this folder, wherever it is unpacked.
printf '[Paths]\r\nPrefix = .\r\n' >"$dossier/qt.conf"

# Copies every DLL that a file of the folder imports and Windows does not provide, from Qt
# or the MinGW runtime, then the DLLs those import, until nothing is missing.
systeme="$WINEPREFIX/drive_c/windows/system32"
importees() { "$triplet-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'; }
# Windows's own DLLs are those of wine's system folder, and the API sets its loader resolves.
fournie_par_windows() {
    case "$1" in api-ms-win-* | API-MS-WIN-* | ext-ms-win-* | EXT-MS-WIN-*) return 0 ;; esac
    [ -n "$(find "$systeme" -maxdepth 1 -iname "$1" -print -quit)" ]
}
manquantes=()
a_voir=("$dossier/vorlune.exe" "$dossier"/plugins/*/*.dll)
vues=" "
while [ ${#a_voir[@]} -gt 0 ]; do
    fichier="${a_voir[0]}"
    a_voir=("${a_voir[@]:1}")
    while read -r dll; do
        cle="$(echo "$dll" | tr '[:upper:]' '[:lower:]')"
        case "$vues" in *" $cle "*) continue ;; esac
        vues="$vues$cle "
        if [ ! -f "$dossier/$dll" ]; then
            source_dll=
            for lieu in "$qt/bin" "$runtime_gcc" "$runtime_pthread"; do
                [ -f "$lieu/$dll" ] && source_dll="$lieu/$dll" && break
            done
            if [ -n "$source_dll" ]; then
                cp "$source_dll" "$dossier/"
            elif fournie_par_windows "$dll"; then
                continue
            else
                manquantes+=("$dll (importée par $(basename "$fichier"))")
                continue
            fi
        fi
        a_voir+=("$dossier/$dll")
    done < <(importees "$fichier")
done
[ ${#manquantes[@]} -eq 0 ] || { printf 'DLL introuvable : %s\n' "${manquantes[@]}" >&2; exit 1; }
verifier_dossier() {
    local fichier dll absentes=0
    for fichier in "$dossier"/*.exe "$dossier"/*.dll "$dossier"/plugins/*/*.dll; do
        while read -r dll; do
            if [ -z "$(find "$dossier" -maxdepth 1 -iname "$dll" -print -quit)" ] \
                && ! fournie_par_windows "$dll"; then
                echo "$(basename "$fichier") importe $dll, absente du dossier" >&2
                absentes=1
            fi
        done < <(importees "$fichier")
    done
    return $absentes
}
verifier_dossier
# Explorer and the task bar show the icon of the program's resources.
grep -q -- '--type=14' <<<"$(wrestool -l "$dossier/vorlune.exe")" \
    || { echo "vorlune.exe ne porte pas d'icône" >&2; exit 1; }
# A GUI program: Windows opens no console window for it.
grep -q '^Subsystem[[:space:]]*00000002' <<<"$("$triplet-objdump" -p "$dossier/vorlune.exe")" \
    || { echo "vorlune.exe n'est pas un programme graphique Windows" >&2; exit 1; }
"$triplet-strip" --strip-unneeded "$dossier"/*.exe "$dossier"/*.dll "$dossier"/plugins/*/*.dll
(cd "$construction" && zip -q -r -9 -X "$zip" Vorlune)
echo "Contenu de $dossier :"
(cd "$dossier" && find . -type f | sort | sed 's/^\.\//  /')
echo "$zip : $(du -k "$zip" | cut -f1) Kio"

# 6. The tests under wine
etape "Tests sous wine"
debut=$(date +%s)
ctest --test-dir "$construction" --output-on-failure -j "$travaux" --timeout "$attente_wine" \
    --no-tests=error
# Every test function runs: none may skip under wine, but for what only POSIX systems have
# (signals, FIFOs, mounting a file system), which says so, and what the window's size leaves no
# room for (a split to drag, the longest line beside the screens), which skips at some sizes on
# every system. Expected failures are shown.
journal="$construction/Testing/Temporary/LastTest.log"
if grep -E '^SKIP +:' "$journal" \
    | grep -v -e 'POSIX only: ' -e 'no room to give at this size' \
        -e 'no room for that line beside the screens at this size'; then
    echo "Des tests ont été sautés sous wine" >&2
    exit 1
fi
grep -E '^XFAIL +:' "$journal" || true
echo "Tests sous wine en $(secondes "$debut") s"

# 7. The program in a window under wine
etape "vorlune.exe sous wine dans Xvfb"
# shellcheck source-path=SCRIPTDIR source=x-virtuel.sh
source "$racine/scripts/x-virtuel.sh"
programme=
nettoyer() {
    arreter_processus "$programme"
    arreter_x_virtuel
    wine_arreter
}
trap nettoyer EXIT
demarrer_x_virtuel 1200x900x24
demarrer_gestionnaire
# Only the folder's own DLLs, as on a Windows machine.
(cd "$dossier" && WINEPATH='' exec timeout -k 10 "$attente_wine" wine vorlune.exe) >/dev/null 2>&1 &
programme=$!
principale="$(attendre_fenetre Vorlune)"
[ -n "$principale" ] || { echo "La fenêtre de vorlune.exe ne s'est pas ouverte sous wine" >&2; exit 1; }
captures="$construction/captures"
rm -rf "$captures" && mkdir -p "$captures"
timeout 10 xdotool windowactivate --sync "$principale" 2>/dev/null || true
# Takes the window's picture into $2 until the test $3 holds for it, 30 seconds at most.
capturer() {
    for _ in $(seq 60); do
        sleep 0.5
        import -window "$principale" "$2" 2>/dev/null && "$3" && return 0
    done
    echo "$1" >&2
    return 1
}
graphique="$captures/onglet-graphique.png"
evenement="$captures/onglet-evenement.png"
dessinee() { [ "$(convert "$1" -format %k info:)" -gt 16 ]; }
graphique_dessine() { dessinee "$graphique"; }
evenement_montre() { dessinee "$evenement" && ! cmp -s "$graphique" "$evenement"; }
capturer "La fenêtre de vorlune.exe reste vide" "$graphique" graphique_dessine
sleep 1
import -window "$principale" "$graphique"
xdotool key --window "$principale" ctrl+Tab
capturer "L'onglet « Evenement » ne s'est pas affiché" "$evenement" evenement_montre
sleep 1
import -window "$principale" "$evenement"
echo "Captures : $captures/onglet-graphique.png $captures/onglet-evenement.png"
echo "Windows : tout est passé en $(secondes "$debut_total") s"
