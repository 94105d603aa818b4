#!/usr/bin/env bash
# Fails when a shell script of the repository (scripts/, .ci/, bench/) has anything shellcheck
# reports, at every level down to style; sourced files are followed.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh" shellcheck
cd "$racine"
scripts=(scripts/*.sh .ci/run bench/*.sh)
shellcheck --external-sources --severity=style "${scripts[@]}"
echo "shellcheck : ${#scripts[@]} scripts sans remarque"
