#!/bin/bash
# Whole-process CPU of the real game on a virtual X server, as a percentage of one core over
# 10 s, on every screen that stands still but for what it animates itself, in front and with
# the window left (deactivated): the title, a story page typed out and waiting for its click,
# the map, an 8 × 6 puzzle just cut; and during the opening. At 1200 × 831 and 2400 × 1662.
# Each figure comes from a fresh process, brought to its screen by clicks through XTEST
# (x_focus click) at the places cpu_route finds by playing the same game headless at the same
# size. The game runs from a folder of this script's: a copy of the program (it finds its
# folder from its own file) beside links to the built assets, with the save cpu_route made for
# the map and the puzzle (title and story start from a folder without one), so the build's
# own game folder is never written. The title is measured while its 10 s wait for the
# opening is restarted by leaving and re-entering the window twice (as a player would), so
# the title stays up for the whole measurement.
# Beside them, the floor of the same size (idle_floor): a bare window paced at 60 Hz, still,
# and showing six falling strokes as the title's rain does (it keeps falling while the window
# is left). Every figure is measured RUNS times, game and floor alternately; the medians are
# printed with every run's figure. SIZES (default "1200x831 2400x1662") picks the sizes, SCREENS
# (default "title story map puzzle opening") the screens.
#   bench/cpu.sh [BUILD_DIR] [SECONDS] [RUNS]
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
runs=${3:-1}
here=$(cd "$(dirname "$0")/.." && pwd)
game_dir="$here/$build/game"
game_name=Drensomalvit_Taiken
focus="$here/$build/bench/x_focus"
floor="$here/$build/bench/idle_floor"
route="$here/$build/bench/cpu_route"
for program in "$game_dir/$game_name" "$focus" "$floor" "$route"; do
    [ -x "$program" ] || { echo "build $program first" >&2; exit 1; }
done

xvfb_pid=
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 2560x1800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
game_pid=
work=$(mktemp -d /tmp/cpu_sh.XXXXXX)
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
sleep 1

# folder NAME: a game folder of this run's, without saves.
folder() {
    local f="$work/$1" entry
    mkdir -p "$f"
    cp "$game_dir/$game_name" "$f/"
    for entry in "$game_dir"/*; do
        [ "$(basename "$entry")" = "$game_name" ] || ln -s "$entry" "$f/"
    done
    echo "$f"
}
fresh=$(folder fresh)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# follow STEPS...: "X,Y" clicks at those window pixels, "w:S" waits S seconds.
follow() {
    local step
    for step in "$@"; do
        case $step in
            w:*) sleep "${step#w:}" ;;
            *,*) "$focus" click "${step%,*}" "${step#*,}" ;;
        esac
    done
}

# measure WIDTH HEIGHT WHAT [left]: starts the game, brings it to WHAT (title, opening, or a
# screen of routes[]), leaves the window if asked, prints CPU % over $seconds.
measure() {
    local w=$1 h=$2 what=$3 left=${4:-} dir=$fresh
    case $what in map|puzzle) dir=$saved ;; esac
    (cd "$dir" && exec "./$game_name" --window-width="$w" --window-height="$h" >/dev/null 2>&1) &
    game_pid=$!
    sleep 1.5
    "$focus" back
    case $what in
        title)
            # Leaving and coming back restarts the title's full wait before the opening.
            "$focus" away; sleep 0.3; "$focus" back; sleep 0.5 ;;
        opening)
            sleep 10.5 ;;
        *)
            # shellcheck disable=SC2086
            follow ${routes[$what]} ;;
    esac
    if [ -n "$left" ]; then "$focus" away; sleep 1; fi
    local start title_refresh=$((seconds / 2))
    start=$(ticks "$game_pid")
    if [ "$what" = title ] && [ -z "$left" ]; then
        sleep "$title_refresh"; "$focus" away; "$focus" back; sleep "$((seconds - title_refresh))"
    else
        sleep "$seconds"
    fi
    finish "$start"
}

# finish START: ends the measured process, prints its CPU % since it had START ticks.
finish() {
    local end
    end=$(ticks "$game_pid")
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    awk -v d="$((end - $1))" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * d / hz / s}'
}

# measure_floor WIDTH HEIGHT still|rain: prints the floor's CPU % over $seconds.
measure_floor() {
    "$floor" "$1" "$2" "$3" >/dev/null 2>&1 &
    game_pid=$!
    sleep 1.5
    local start
    start=$(ticks "$game_pid")
    sleep "$seconds"
    finish "$start"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

screens=()
for what in ${SCREENS:-title story map puzzle}; do [ "$what" = opening ] || screens+=("$what"); done
opening=
case " ${SCREENS:-opening} " in *" opening "*) opening=yes ;; esac
for size in ${SIZES:-1200x831 2400x1662}; do
    w=${size%x*} h=${size#*x}
    # The routes of this size, and the save they need, made in a folder of their own.
    saved=$(folder "saved-$size")
    declare -A routes=()
    while read -r word screen steps; do
        [ "$word" = route ] && routes[$screen]=$steps
    done < <("$route" "$size" "$saved")
    for screen in story map puzzle; do
        [ -n "${routes[$screen]:-}" ] || { echo "cpu_route found no way to the $screen at $size" >&2; exit 1; }
    done
    declare -A got=()
    for run in $(seq "$runs"); do
        for what in still rain; do got[floor_$what]+="$(measure_floor "$w" "$h" "$what") "; done
        for what in "${screens[@]}"; do
            got[$what]+="$(measure "$w" "$h" "$what") "
            got[$what-left]+="$(measure "$w" "$h" "$what" left) "
        done
        [ -z "$opening" ] || got[opening]+="$(measure "$w" "$h" opening) "
    done
    m() { printf '%s\n' ${got[$1]} | median; }
    r() { local v=${got[$1]}; echo "${v% }"; }
    echo "$size floor, a paced window still: $(m floor_still) % of a core (runs: $(r floor_still)); showing the rain: $(m floor_rain) % (runs: $(r floor_rain))"
    for what in "${screens[@]}"; do
        echo "$size $what: in front $(m "$what") % of a core (runs: $(r "$what")), left $(m "$what-left") % (runs: $(r "$what-left")) over $seconds s"
    done
    [ -z "$opening" ] || echo "$size opening: $(m opening) % of a core (runs: $(r opening)) over $seconds s"
    unset got routes
done
