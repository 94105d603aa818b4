#!/usr/bin/env bash
# Builds Vorlune with its tests under AddressSanitizer and UndefinedBehaviorSanitizer (the
# "sanitizer" preset) and runs them all with leak detection on. Any report fails the run:
# the first one ends its test (no recovery), and the log is searched for any that slipped by.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$racine/build-sanitizer"
"$racine/scripts/dependances.sh"
cmake --preset sanitizer -S "$racine" >/dev/null
cmake --build "$construction"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
journal="$construction/sanitiseurs.log"
ctest --test-dir "$construction" --output-on-failure -j "$(nproc)" --output-log "$journal"
if grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$journal"; then
    echo "Sanitizer report in $journal" >&2
    exit 1
fi
