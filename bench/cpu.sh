#!/bin/bash
# Whole-process CPU of the real game on a virtual X server, as a percentage of one core over
# 10 s: on the title, on the title with the window left (deactivated), and during the
# opening, at 1200 × 831 and 2400 × 1662. Each figure comes from a fresh process; the title
# is measured while its 10 s wait for the opening is restarted by leaving and re-entering
# the window twice (as a player would), so the title stays up for the whole measurement.
# Beside them, the floor of the same size (idle_floor): a bare window paced at 60 Hz, still,
# and showing six falling strokes as the title's rain does (it keeps falling while the window
# is left). Every figure is measured RUNS times, game and floor alternately; the medians are
# printed.
#   bench/cpu.sh [BUILD_DIR] [SECONDS] [RUNS]
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
runs=${3:-1}
here=$(cd "$(dirname "$0")/.." && pwd)
game_dir="$here/$build/game"
game="$game_dir/Drensomalvit_Taiken"
focus="$here/$build/bench/x_focus"
floor="$here/$build/bench/idle_floor"
for program in "$game" "$focus" "$floor"; do
    [ -x "$program" ] || { echo "build $program first" >&2; exit 1; }
done

xvfb_pid=
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 2560x1800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# measure WIDTH HEIGHT WHAT: starts the game, brings it to WHAT, prints CPU % over $seconds.
measure() {
    local w=$1 h=$2 what=$3
    (cd "$game_dir" && exec "$game" --window-width="$w" --window-height="$h" >/dev/null 2>&1) &
    game_pid=$!
    sleep 1.5
    "$focus" back
    case $what in
        title)
            # Leaving and coming back restarts the title's full wait before the opening.
            "$focus" away; sleep 0.3; "$focus" back; sleep 0.5 ;;
        left)
            "$focus" away; sleep 1 ;;
        opening)
            sleep 10.5 ;;
    esac
    local start title_refresh=$((seconds / 2))
    start=$(ticks "$game_pid")
    if [ "$what" = title ]; then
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

for size in 1200x831 2400x1662; do
    w=${size%x*} h=${size#*x}
    declare -A got=()
    for run in $(seq "$runs"); do
        for what in still rain; do got[floor_$what]+="$(measure_floor "$w" "$h" "$what") "; done
        for what in title left opening; do got[$what]+="$(measure "$w" "$h" "$what") "; done
    done
    m() { printf '%s\n' ${got[$1]} | median; }
    echo "$size floor, a paced window still: $(m floor_still) % of a core; showing the rain: $(m floor_rain) %"
    for what in title left opening; do
        echo "$size $what: $(m "$what") % of a core over $seconds s (runs: ${got[$what]% })"
    done
    unset got
done
