#!/usr/bin/env bash
# Builds the script reader's fuzz target (the "fuzz" preset: clang 14 with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs it for a bounded time from the seed
# corpus of tests/fuzz/graines. A crash, a sanitizer report or a file that does not come back
# as the same bytes and entries fails the run; the input is left in build-fuzz.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$racine/build-fuzz"
# Debian 12 ships clang 14's libFuzzer runtime in libclang-rt-14-dev.
"$racine/scripts/dependances.sh" clang-14 libclang-rt-14-dev
cd "$racine"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

corpus="$construction/corpus"
mkdir -p "$corpus"
cd "$construction"
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:intercept_tls_get_addr=0" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$construction/tests/fuzz/vorlune_fuzz_lecteur" \
    -max_total_time="${VORLUNE_FUZZ_SECONDES:-90}" -max_len=8192 -timeout=10 \
    -print_final_stats=1 "$corpus" "$racine/tests/fuzz/graines"
