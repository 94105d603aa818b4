#!/usr/bin/env bash
# Installs what is missing, builds Vorlune with its tests and runs them all, with the options
# and the test environment of the "default" preset of CMakePresets.json (Debug, warnings as
# errors, build-tests/, the offscreen platform).
# VORLUNE_BUILD_DIR moves the build folder (the install check reads the same variable);
# VORLUNE_WERROR=OFF lets warnings through; VORLUNE_CMAKE_ARGS adds configure options;
# VORLUNE_JOBS sets how many compile and test jobs run at once (default: one per core), for a
# machine shared with other work.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$(realpath -m "${VORLUNE_BUILD_DIR:-$racine/build-tests}")"
"$racine/scripts/dependances.sh"
options=()
if [ -n "${VORLUNE_WERROR:-}" ]; then
    options+=("-DVORLUNE_WERROR=$VORLUNE_WERROR")
fi
read -ra supplement <<<"${VORLUNE_CMAKE_ARGS:-}"
cd "$racine"
cmake --preset default -B "$construction" "${options[@]}" "${supplement[@]}"
travaux="${VORLUNE_JOBS:-$(nproc)}"
cmake --build "$construction" --parallel "$travaux"
ctest --preset default --test-dir "$construction" -j "$travaux"
