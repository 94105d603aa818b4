#!/usr/bin/env bash
# Installs what is missing, builds Vorlune and starts it.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build "$racine/build" --target vorlune
exec "$racine/build/src/vorlune" "$@"
