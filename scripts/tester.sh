#!/usr/bin/env bash
# Installs what is missing, builds Vorlune with its tests and runs them all.
# Set VORLUNE_WERROR=ON to turn compiler warnings into errors.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="${VORLUNE_BUILD_DIR:-$racine/build-tests}"
"$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVORLUNE_WERROR="${VORLUNE_WERROR:-OFF}" ${VORLUNE_CMAKE_ARGS:-}
cmake --build "$construction"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$construction" --output-on-failure -j "$(nproc)"
