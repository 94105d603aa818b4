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
# VORLUNE_CACHE (default ~/.cache/vorlune) holds the Qt and Lua builds and the sources.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$(realpath -m "${1:-$racine/build-windows}")"
cache="${VORLUNE_CACHE:-$HOME/.cache/vorlune}"
travaux="$(nproc)"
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

# --- 1. Packages -----------------------------------------------------------------------------
etape "Paquets"
"$racine/scripts/dependances.sh" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    wine wine64 dpkg-dev qt6-base-dev-tools librsvg2-bin icoutils zip \
    xvfb xdotool imagemagick x11-utils

# --- 2. Sources ------------------------------------------------------------------------------
# Writes deb-src entries for every Debian suite of this release that the machine's own
# deb822 entries name, with the same archive, components and key.
ajouter_sources() {
    local codename fichier="/etc/apt/sources.list.d/vorlune-sources.sources"
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    local entrees
    entrees="$(awk -v codename="$codename" '
        function vider() {
            if (types ~ /(^| )deb( |$)/ && suites ~ "(^| )" codename) {
                printf "Types: deb-src\n%s\n\n", corps
            }
            types = ""; suites = ""; corps = ""
        }
        /^[[:space:]]*$/ { vider(); next }
        /^#/ { next }
        /^Types:/ { types = substr($0, 7); next }
        /^Suites:/ { suites = substr($0, 8) }
        { corps = corps (corps == "" ? "" : "\n") $0 }
        END { vider() }
    ' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)"
    if [ -z "$entrees" ] && [ -f /etc/apt/sources.list ]; then
        entrees="$(awk -v codename="$codename" \
            '$1 == "deb" && $3 ~ "^" codename { $1 = "deb-src"; print }' /etc/apt/sources.list)"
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

# --- 3. Qt for Windows -----------------------------------------------------------------------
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
    rm -rf "$construction_qt" "$qt.partiel"
    cmake -S "$sources_qt" -B "$construction_qt" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$boite" -DCMAKE_INSTALL_PREFIX="$qt.partiel" "${options_qt[@]}"
    cmake --build "$construction_qt" --parallel "$travaux"
    cmake --install "$construction_qt"
    rm -rf "$construction_qt"
    touch "$qt.partiel/.complet"
    mv "$qt.partiel" "$qt"
    echo "Qt construit en $(secondes "$debut") s"
fi

# --- Lua 5.1 for Windows ---------------------------------------------------------------------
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

# --- 4. vorlune.exe and the tests ------------------------------------------------------------
etape "Vorlune pour Windows dans $construction"
debut=$(date +%s)
# Only the MinGW Lua is visible to pkg-config, never the host's.
PKG_CONFIG_LIBDIR="$lua/lib/pkgconfig" PKG_CONFIG_PATH= \
    cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$boite" -DCMAKE_PREFIX_PATH="$qt;$lua" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DVORLUNE_WERROR="${VORLUNE_WERROR:-ON}" -DBUILD_TESTING=ON
cmake --build "$construction" --parallel "$travaux"
echo "Vorlune et ses tests construits en $(secondes "$debut") s"
