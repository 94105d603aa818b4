#!/usr/bin/env bash
# Builds Vorlune with its tests under AddressSanitizer and UndefinedBehaviorSanitizer (the
# "sanitizer" preset) and runs them all with leak detection on. Any report fails the run:
# the first one ends its test (no recovery), and the log is searched for any that slipped by.
# VORLUNE_JOBS (default: one per core) sets how many build and test jobs run at once.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$racine/build-sanitizer"
"$racine/scripts/dependances.sh"
cd "$racine"
cmake --preset sanitizer >/dev/null
travaux="${VORLUNE_JOBS:-$(nproc)}"
cmake --build --preset sanitizer --parallel "$travaux"

# The test preset sets QT_QPA_PLATFORM, ASAN_OPTIONS and UBSAN_OPTIONS. Its
# intercept_tls_get_addr=0: GCC 12's runtime can take a block of dynamic TLS for one with an
# old glibc header, by the chance of where malloc put it, and its leak tracer then crashes at exit.
journal="$construction/sanitiseurs.log"
ctest --preset sanitizer -j "$travaux" --output-log "$journal"
if grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$journal"; then
    echo "Sanitizer report in $journal" >&2
    exit 1
fi
