#!/usr/bin/env bash
# Builds the benchmark in Release and prints, side by side for the program and the floor
# (a maximised main window around an empty tabbed area): start-up wall time and
# instructions, peak memory, then memory over 1,000 generate-and-close cycles of each
# snippet and the time from a click on "Générer" to the viewer shown.
# VORLUNE_BENCH_DIR picks its build folder (a Release build of its own, default build-bench;
# VORLUNE_BUILD_DIR is the test build's); VORLUNE_BENCH_CYCLES the number of cycles.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
construction="$(realpath -m "${VORLUNE_BENCH_DIR:-$racine/build-bench}")"
cycles="${VORLUNE_BENCH_CYCLES:-1000}"

"$racine/scripts/dependances.sh" hyperfine valgrind time

cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLUNE_BENCH=ON \
    >/dev/null
cmake --build "$construction" --target vorlune_demarrage vorlune_plancher vorlune_cycles >/dev/null

export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME=
bin="$construction/bench"
sortie="$construction/bench/resultats"
mkdir -p "$sortie"
programme=("$bin/vorlune_demarrage")
plancher=("$bin/vorlune_plancher")
onglet=("$bin/vorlune_plancher" --un-onglet)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mediane() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# hyperfine splits each command into shell words: quote them, and name them for the table.
commande() { printf '%q ' "$@"; }
hyperfine -N --warmup 5 --runs 40 --export-csv "$sortie/hyperfine.csv" \
    -n programme "$(commande "${programme[@]}")" -n plancher "$(commande "${plancher[@]}")" \
    -n onglet "$(commande "${onglet[@]}")" >"$sortie/hyperfine.txt" 2>&1
temps() { awk -F, -v c="$1" 'NR > 1 && $1 == c { printf "%.1f", $4 * 1000 }' "$sortie/hyperfine.csv"; }
t_prog="$(temps programme)"
t_plan="$(temps plancher)"
t_ong="$(temps onglet)"

pic() {
    for _ in 1 2 3 4 5; do
        /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { print $2 + 0 }'
    done | mediane
}
m_prog="$(pic "${programme[@]}")"
m_plan="$(pic "${plancher[@]}")"
m_ong="$(pic "${onglet[@]}")"

instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$sortie/callgrind.$1" "${@:2}" 2>&1 \
        | awk '/Collected :/ { print $NF }'
}
i_prog="$(instructions programme "${programme[@]}")"
i_plan="$(instructions plancher "${plancher[@]}")"
i_ong="$(instructions onglet "${onglet[@]}")"

if ! "$bin/vorlune_cycles" "$cycles" >"$sortie/cycles.txt" 2>"$sortie/cycles.err"; then
    cat "$sortie/cycles.txt" "$sortie/cycles.err" >&2
    exit 1
fi
valeur() { awk -F= -v k="$1" '$1 == k { print $2 }' "$sortie/cycles.txt"; }

echo
echo "Vorlune, start-up to the first frame under the offscreen platform ($(nproc) cores)"
echo "floor: maximised main window, empty tabbed area; one tab: the floor with one tab"
echo "holding one label, shown for what any text costs (ratio to the floor)."
ligne() { printf '%-30s %12s %12s %7s %12s %7s\n' "$@"; }
ligne "" "vorlune" "floor" "ratio" "one tab" "ratio"
ligne "wall time, median of 40 (ms)" "$t_prog" "$t_plan" "$(ratio "$t_prog" "$t_plan")" \
    "$t_ong" "$(ratio "$t_ong" "$t_plan")"
ligne "instructions (callgrind)" "$i_prog" "$i_plan" "$(ratio "$i_prog" "$i_plan")" \
    "$i_ong" "$(ratio "$i_ong" "$i_plan")"
ligne "peak resident, median (KiB)" "$m_prog" "$m_plan" "$(ratio "$m_prog" "$m_plan")" \
    "$m_ong" "$(ratio "$m_ong" "$m_plan")"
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
echo "Targets: ratios <= 1.30 (time, instructions), <= 1.10 (memory); growth < 1024 KiB;"
echo "redraw and mouse move under 1000 µs."
echo "Raw outputs and callgrind profiles: $sortie"
