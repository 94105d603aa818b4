#!/usr/bin/env bash
# Runs the monkey of tests/app/tst_singe.cpp over the real window for any seed and number of
# actions, with no time limit, under Qt's offscreen platform:
#   scripts/singe.sh 20261223 20000
# VORLUNE_SINGE_PRESET=sanitizer runs it in the AddressSanitizer and UndefinedBehaviorSanitizer
# build instead of the Debug one. A finding prints its seed and the last actions before it.
set -euo pipefail
if [ $# -ne 2 ] || ! [[ "$1" =~ ^[0-9]+$ && "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SEED ACTIONS" >&2
    exit 2
fi
racine="$(cd "$(dirname "$0")/.." && pwd)"
preset="${VORLUNE_SINGE_PRESET:-default}"
case "$preset" in
default) construction="$racine/build-tests" ;;
sanitizer) construction="$racine/build-sanitizer" ;;
*)
    echo "$0: VORLUNE_SINGE_PRESET is default or sanitizer" >&2
    exit 2
    ;;
esac
"$racine/scripts/dependances.sh"
cd "$racine"
cmake --preset "$preset" >/dev/null
cmake --build "$construction" --target tst_singe
export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME=
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
VORLUNE_SINGE_GRAINE="$1" VORLUNE_SINGE_ACTIONS="$2" VORLUNE_SINGE_SECONDES=2000000000 \
    "$construction/tests/tst_singe"
