#!/usr/bin/env bash
# Builds the benchmark in Release and prints, side by side for the program and its floor (the
# same widget tree with Qt's defaults and nothing else): start-up instructions, wall time and
# peak memory under the offscreen platform, and the time to the first frame in a real X
# server; the empty floors for what any such window costs; then memory over 1,000
# generate-and-close cycles of each snippet and the time from a click on "Générer" to the
# viewer shown.
# VORLUNE_BENCH_DIR picks its build folder (a Release build of its own, default build-bench;
# VORLUNE_BUILD_DIR is the test build's); VORLUNE_BENCH_CYCLES the number of cycles,
# VORLUNE_BENCH_TOURS the number of alternating start-up runs (at least 31).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$(realpath -m "${VORLUNE_BENCH_DIR:-$racine/build-bench}")"
cycles="${VORLUNE_BENCH_CYCLES:-1000}"
tours="${VORLUNE_BENCH_TOURS:-31}"

"$racine/scripts/dependances.sh" valgrind time xvfb openbox x11-utils

cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLUNE_BENCH=ON \
    >/dev/null
cmake --build "$construction" \
    --target vorlune_demarrage vorlune_arbre vorlune_plancher vorlune_cycles vorlune_essai >/dev/null

export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME=
bin="$construction/bench"
sortie="$construction/bench/resultats"
mkdir -p "$sortie"
# The program, its floor, the empty floor and the empty floor with one tab holding one label.
noms=(programme arbre plancher onglet)
# Sets `argv` to the command line of the program called $1.
arguments() {
    case "$1" in
    programme) argv=("$bin/vorlune_demarrage") ;;
    arbre) argv=("$bin/vorlune_arbre") ;;
    plancher) argv=("$bin/vorlune_plancher") ;;
    onglet) argv=("$bin/vorlune_plancher" --un-onglet) ;;
    esac
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
mediane() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs every command once per round, in turn, so that a change in the machine's load falls on
# all of them alike; `mesure` writes one figure per run into $sortie/<suffix>.<name>.
alterner() {
    local suffixe="$1" mesure="$2" nom
    for nom in "${noms[@]}"; do : >"$sortie/$suffixe.$nom"; done
    for _ in $(seq "$tours"); do
        for nom in "${noms[@]}"; do
            arguments "$nom"
            "$mesure" "${argv[@]}" >>"$sortie/$suffixe.$nom"
        done
    done
}

# Milliseconds from the start of the process to its end, just after its first frame.
duree() {
    local debut=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    awk -v a="$debut" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}
# Peak resident memory in KiB.
pic() {
    /usr/bin/time -f %M -o "$sortie/time.txt" "$@" >/dev/null 2>&1
    cat "$sortie/time.txt"
}

alterner temps duree
alterner memoire pic

instructions() {
    arguments "$1"
    valgrind --tool=callgrind --callgrind-out-file="$sortie/callgrind.$1" "${argv[@]}" 2>&1 \
        | awk '/Collected :/ { print $NF }'
}
declare -A valeurs
for nom in "${noms[@]}"; do
    valeurs[i_$nom]="$(instructions "$nom")"
    valeurs[t_$nom]="$(mediane "$sortie/temps.$nom")"
    valeurs[m_$nom]="$(mediane "$sortie/memoire.$nom")"
done

# The same start under the xcb platform, in Xvfb with a window manager that maximises the
# window as a desktop would.
# shellcheck source=SCRIPTDIR/../scripts/x-virtuel.sh
source "$racine/scripts/x-virtuel.sh"
trap arreter_x_virtuel EXIT
demarrer_x_virtuel 1366x768x24
demarrer_gestionnaire
noms_x=(programme arbre)
noms=("${noms_x[@]}")
QT_QPA_PLATFORM=xcb alterner xcb duree
arreter_x_virtuel
for nom in "${noms_x[@]}"; do
    valeurs[x_$nom]="$(mediane "$sortie/xcb.$nom")"
done

if ! "$bin/vorlune_cycles" "$cycles" >"$sortie/cycles.txt" 2>"$sortie/cycles.err"; then
    cat "$sortie/cycles.txt" "$sortie/cycles.err" >&2
    exit 1
fi
valeur() { awk -F= -v k="$1" '$1 == k { print $2 }' "$sortie/cycles.txt"; }
# The try of a 1,000-entry script on a 2560 × 1440 screen.
if ! QT_QPA_PLATFORM="offscreen:configfile=$racine/tests/ecrans/qhd.json" \
    "$bin/vorlune_essai" "$cycles" >"$sortie/essai.txt" 2>"$sortie/essai.err"; then
    cat "$sortie/essai.txt" "$sortie/essai.err" >&2
    exit 1
fi
essai() { awk -F= -v k="$1" '$1 == k { print $2 }' "$sortie/essai.txt"; }

echo
echo "Vorlune, start-up to the first frame ($(nproc) cores, $(date '+%d %B %Y'))"
echo "floor: the same widget tree with Qt's defaults and no logic, icon, translation or"
echo "pictures; empty: a maximised main window around an empty tabbed area; one tab: the"
echo "same with one tab holding one label. Wall times and memory: medians of $tours rounds"
echo "that run every program in turn."
ligne() { printf '%-34s %12s %12s %7s %12s %12s\n' "$@"; }
ligne "" "vorlune" "floor" "ratio" "empty" "one tab"
ligne "instructions (callgrind)" "${valeurs[i_programme]}" "${valeurs[i_arbre]}" \
    "$(ratio "${valeurs[i_programme]}" "${valeurs[i_arbre]}")" "${valeurs[i_plancher]}" \
    "${valeurs[i_onglet]}"
ligne "wall time, offscreen (ms)" "${valeurs[t_programme]}" "${valeurs[t_arbre]}" \
    "$(ratio "${valeurs[t_programme]}" "${valeurs[t_arbre]}")" "${valeurs[t_plancher]}" \
    "${valeurs[t_onglet]}"
ligne "peak resident (KiB)" "${valeurs[m_programme]}" "${valeurs[m_arbre]}" \
    "$(ratio "${valeurs[m_programme]}" "${valeurs[m_arbre]}")" "${valeurs[m_plancher]}" \
    "${valeurs[m_onglet]}"
ligne "first frame, xcb in Xvfb (ms)" "${valeurs[x_programme]}" "${valeurs[x_arbre]}" \
    "$(ratio "${valeurs[x_programme]}" "${valeurs[x_arbre]}")" "" ""
echo
echo "$cycles generate-and-close cycles of each snippet, through the real buttons"
printf '%-30s %12s\n' "resident before (KiB)" "$(valeur rss_avant_kio)"
for sorte in dessin caneva image evenement; do
    printf '%-30s %12s\n' "resident after $sorte (KiB)" "$(valeur "rss_apres_${sorte}_kio")"
done
printf '%-30s %12s\n' "growth (KiB)" "$(valeur croissance_kio)"
for sorte in dessin caneva image evenement; do
    printf '%-30s %12s\n' "click to viewer, $sorte (µs)" "$(valeur "clic_visionneuse_${sorte}_us")"
done
printf '%-30s %12s\n' "click to viewer, median (µs)" "$(valeur clic_visionneuse_us)"
echo
echo "Field change to the picture painted again, median of $cycles"
printf '%-30s %12s\n' "graphics tab (µs)" "$(valeur redessin_graphique_us)"
printf '%-30s %12s\n' "event tab (µs)" "$(valeur redessin_evenement_us)"
printf '%-30s %12s\n' "both (µs)" "$(valeur redessin_us)"
echo
echo "Mouse move during a drag on the picture to the picture painted again, median of $cycles"
printf '%-30s %12s\n' "graphics tab (µs)" "$(valeur trace_graphique_us)"
printf '%-30s %12s\n' "event tab (µs)" "$(valeur trace_evenement_us)"
printf '%-30s %12s\n' "both (µs)" "$(valeur trace_us)"
echo
echo "The try of a script of 1,000 entries on a 2560 × 1440 screen, median of $cycles frames"
for onglet in Graphique Evenement; do
    printf '%-30s %12s\n' "$onglet: scale" "$(essai "echelle$onglet")"
    printf '%-30s %12s\n' "$onglet: frame computed (µs)" "$(essai "calcul$onglet")"
    printf '%-30s %12s\n' "$onglet: and painted (µs)" "$(essai "image$onglet")"
    printf '%-30s %12s\n' "$onglet: frames a second" "$(essai "ips$onglet")"
done
echo
echo "Targets against the floor: instructions <= 0.97, wall time <= 0.95, peak memory <= 1.03;"
echo "growth < 1024 KiB; redraw and mouse move under 1000 µs."
echo "Raw outputs and callgrind profiles: $sortie"
