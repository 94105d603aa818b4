#!/usr/bin/env bash
# Builds the Debian package build-deb/vorlune_<version>_<arch>.deb from a Release build of
# this tree with CPack, with Debian's hardening flags (dpkg-buildflags), and prints its path.
# Usage: scripts/paquet-debian.sh [build dir, default build-deb]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$(realpath -m "${1:-$racine/build-deb}")"
# Only the package's path goes to the standard output; everything else to the errors.
exec 3>&1 1>&2
"$racine/scripts/dependances.sh" dpkg-dev file
cd "$racine"
drapeaux() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# CMake reads no CPPFLAGS: the preprocessor's flags go with the compiler's.
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$(drapeaux CXXFLAGS) $(drapeaux CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(drapeaux LDFLAGS)"
cmake --build "$construction"
rm -f "$construction"/*.deb
(cd "$construction" && cpack -G DEB)
paquets=("$construction"/*.deb)
if [ ${#paquets[@]} -ne 1 ] || ! [ -f "${paquets[0]}" ]; then
    echo "CPack n'a pas fait un seul paquet" >&2
    exit 1
fi
echo "${paquets[0]}" >&3
