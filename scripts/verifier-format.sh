#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format 14 makes of it with
# the repository's .clang-format. With --corriger, formats them in place instead.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh" clang-format-14 git
cd "$racine"
mapfile -t fichiers < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--corriger" ]; then
    clang-format-14 -i "${fichiers[@]}"
else
    clang-format-14 --dry-run --Werror "${fichiers[@]}"
fi
