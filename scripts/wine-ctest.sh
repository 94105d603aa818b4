#!/usr/bin/env bash
# CTest's CMAKE_CROSSCOMPILING_EMULATOR for the Windows build: runs a test program under wine,
# within VORLUNE_ATTENTE_WINE seconds (default 600). wine drops the QT_* variables of the
# environment CTest gives a test, so a batch file sets them again inside wine.
set -euo pipefail
programme="$1"
shift
lot="$(mktemp --suffix=.bat)"
sortie="$(mktemp)"
trap 'rm -f "$lot" "$sortie"' EXIT
{
    printf '@echo off\r\n'
    while IFS='=' read -r -d '' nom valeur; do
        case "$nom" in
            QT_*) printf 'set "%s=%s"\r\n' "$nom" "${valeur//%/%%}" ;;
        esac
    done < <(env -0)
    printf '"%s"' "$(winepath -w "$programme")"
    for argument in "$@"; do
        printf ' "%s"' "${argument//%/%%}"
    done
    printf '\r\nexit /b %%ERRORLEVEL%%\r\n'
} >"$lot"
# On a loaded machine wine's cmd now and then fails to start the program at all ("ShellExecuteEx
# failed"): the test has not run, so it is started again, twice at most.
for essai in 1 2 3; do
    code=0
    timeout -k 10 "${VORLUNE_ATTENTE_WINE:-600}" wine cmd /c "$(winepath -w "$lot")" 2>&1 \
        | tee "$sortie" || code=$?
    if ! grep -q 'ShellExecuteEx failed' "$sortie"; then
        exit "$code"
    fi
    echo "wine n'a pas pu lancer $programme (essai $essai)" >&2
done
exit "$code"
