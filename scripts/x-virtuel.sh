# shellcheck shell=bash
# Sourced by the scripts that run the real program in a window: a virtual X server of its own.
# The stopping functions never fail, so that an exit trap runs every one of its steps.

# Starts Xvfb on a free display with a screen of the given size and exports DISPLAY.
demarrer_x_virtuel() {
    local numero
    numero="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$numero" 2>/dev/null &
    X_VIRTUEL=$!
    for _ in $(seq 100); do
        [ -s "$numero" ] && break
        sleep 0.1
    done
    if ! [ -s "$numero" ]; then
        rm -f "$numero"
        echo "Xvfb n'a pas démarré" >&2
        return 1
    fi
    DISPLAY=":$(head -n 1 "$numero")"
    export DISPLAY
    rm -f "$numero"
}

# Stops a process this script started, if it still runs.
arreter_processus() {
    [ -n "${1:-}" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

arreter_x_virtuel() {
    arreter_processus "${PROGRAMME_X:-}"
    PROGRAMME_X=
    arreter_processus "${GESTIONNAIRE:-}"
    GESTIONNAIRE=
    arreter_processus "${X_VIRTUEL:-}"
    X_VIRTUEL=
}

# Starts the openbox window manager on that server and waits until it manages the screen;
# arreter_x_virtuel stops it too. A machine busy with the rest of the suite may take a while
# to start it: a minute at most, and what it said if it stopped.
demarrer_gestionnaire() {
    local journal
    journal="$(mktemp)"
    openbox >/dev/null 2>"$journal" &
    GESTIONNAIRE=$!
    for _ in $(seq 600); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            rm -f "$journal"
            return 0
        fi
        kill -0 "$GESTIONNAIRE" 2>/dev/null || break
        sleep 0.1
    done
    echo "openbox n'a pas démarré" >&2
    cat "$journal" >&2
    rm -f "$journal"
    return 1
}

# Waits for a visible window whose title is exactly the given one, 30 seconds at most, and
# prints its id. One search at a time: xdotool dies on a window that goes away while it reads
# the tree (as a program's first native windows may), and the next search is made afresh.
attendre_fenetre() {
    local fenetre
    for _ in $(seq 60); do
        fenetre="$(timeout 10 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null \
            | head -n 1 || true)"
        [ -n "$fenetre" ] && { echo "$fenetre"; return 0; }
        sleep 0.5
    done
}

# Starts the given program of Vorlune on that server (arreter_x_virtuel stops it), waits for
# its window and checks that the window carries the icon.
verifier_fenetre_et_icone() {
    local fenetre icone
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME='' "$1" &
    PROGRAMME_X=$!
    fenetre="$(attendre_fenetre Vorlune)"
    [ -n "$fenetre" ] || { echo "La fenêtre de Vorlune ne s'est pas ouverte" >&2; return 1; }
    # head closes the pipe before xprop has written the whole icon: ignore that broken pipe.
    icone="$(xprop -id "$fenetre" -notype _NET_WM_ICON 2>&1 | head -n 1 || true)"
    case "$icone" in
    "_NET_WM_ICON = "*"Icon ("*) ;;
    *) echo "La fenêtre n'a pas d'icône : $icone" >&2; return 1 ;;
    esac
}
