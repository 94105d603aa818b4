#!/usr/bin/env bash
# The script's actions at 10, 100, 1,000 and 10,000 entries, each beside its floor, for this
# tree and for an earlier commit (the first argument, default main) built with this bench:
# instructions from callgrind (both counted at once), then median wall times of several rounds
# and the memory an undo step keeps, each build run in turn.
# VORLUNE_BENCH_DIR picks this tree's build folder (default build-bench), VORLUNE_BENCH_TOURS
# the number of timed rounds (default 9).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
avant="${1:-main}"
construction="$(realpath -m "${VORLUNE_BENCH_DIR:-$racine/build-bench}")"
tours="${VORLUNE_BENCH_TOURS:-9}"

"$racine/scripts/dependances.sh" valgrind

sortie="$construction/bench/actions"
mkdir -p "$sortie"
arbre="$sortie/arbre-avant"
rm -rf "$arbre"
mkdir -p "$arbre"
# The earlier tree as it was committed, with this bench.
git -C "$racine" archive "$avant" | tar -x -C "$arbre"
cp "$racine/bench/actions.cpp" "$racine/bench/CMakeLists.txt" "$arbre/bench/"

construire() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLUNE_BENCH=ON >/dev/null
    cmake --build "$2" --target vorlune_actions >/dev/null
}
construire "$racine" "$construction"
# A folder for each commit: the files of an archive carry their commit's time, and an older
# commit's would look older than the objects built from a newer one.
construction_avant="$sortie/construction-$(git -C "$racine" rev-parse --short "$avant")"
construire "$arbre" "$construction_avant"
declare -A programmes=(
    [avant]="$construction_avant/bench/vorlune_actions"
    [apres]="$construction/bench/vorlune_actions"
)

export QT_QPA_PLATFORM="offscreen:configfile=$racine/tests/ecrans/hd.json" QT_QPA_PLATFORMTHEME=
for qui in avant apres; do
    rm -rf "${sortie:?}/callgrind-$qui"
    mkdir -p "$sortie/callgrind-$qui"
    valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$sortie/callgrind-$qui/cg.%p" "${programmes[$qui]}" \
        >/dev/null 2>"$sortie/callgrind-$qui.err" &
done
wait
for qui in avant apres; do
    "${programmes[$qui]}" "$tours" >"$sortie/temps-$qui.txt" 2>/dev/null
done

# "action/entries/who instructions" for every dump of a callgrind run.
instructions() {
    for f in "$sortie/callgrind-$1"/cg.*.*; do
        awk '/^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); n = $0 }
             /^(summary|totals):/ { print n, $2; exit }' "$f"
    done
}
instructions avant >"$sortie/instructions-avant.txt"
instructions apres >"$sortie/instructions-apres.txt"
valeur() { awk -v k="$2" '$1 == k { print $2 }' "$1"; }
millions() { awk -v a="$1" 'BEGIN { if (a == "") print "-"; else printf "%.2f", a / 1e6 }'; }
ms() { awk -v a="$1" 'BEGIN { if (a == "") print "-"; else printf "%.2f", a / 1e3 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "") print "-"; else printf "%.2f", a / b }'; }

echo "Script actions, M instructions (callgrind) and median ms of $tours rounds;"
echo "before: $avant, after: this tree; ratio: after / floor at 10,000 entries"
printf '%-13s %-8s %10s %10s %10s %10s %10s %8s %8s\n' action build 10 100 1000 10000 \
    "10000 ms" "/10 ent." "/floor"
for action in ouvrir ajouter_fin ajouter_bloc descendre monter retirer annuler refaire choisir \
    champ glisser enregistrer modifier_champ glisser_entree; do
    for qui in avant apres plancher; do
        fichier="$sortie/instructions-${qui/plancher/apres}.txt"
        temps="$sortie/temps-${qui/plancher/apres}.txt"
        cote=vorlune
        [ "$qui" = plancher ] && cote=plancher
        ligne=()
        for n in 10 100 1000 10000; do
            ligne+=("$(millions "$(valeur "$fichier" "$action/$n/$cote")")")
        done
        grand="$(valeur "$fichier" "$action/10000/$cote")"
        petit="$(valeur "$fichier" "$action/10/$cote")"
        plancher="$(valeur "$sortie/instructions-apres.txt" "$action/10000/plancher")"
        printf '%-13s %-8s %10s %10s %10s %10s %10s %8s %8s\n' "$action" "$qui" "${ligne[@]}" \
            "$(ms "$(valeur "$temps" "$action/10000/$cote")")" "$(ratio "$grand" "$petit")" \
            "$(ratio "$grand" "$plancher")"
    done
done
echo
for qui in avant apres; do
    echo "$qui: open at 10,000 entries, window blocked (ms): $(ms "$(valeur \
        "$sortie/temps-$qui.txt" ouvrir_bloque/10000/vorlune)"), then at most (ms): $(ms \
        "$(valeur "$sortie/temps-$qui.txt" ouvrir_tranche/10000/vorlune)")"
    grep '^memoire' "$sortie/temps-$qui.txt" | sed "s/^/$qui: /"
done
echo "Raw outputs and callgrind profiles: $sortie"
