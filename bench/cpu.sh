#!/bin/bash
# Whole-process CPU of the real game on a virtual X server, as a percentage of one core over
# 10 s: on the title, on the title with the window left (deactivated), and during the
# opening, at 1200 × 831 and 2400 × 1662. Each figure comes from a fresh process; the title
# is measured while its 10 s wait for the opening is restarted by leaving and re-entering
# the window twice (as a player would), so the title stays up for the whole measurement.
#   bench/cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
game_dir="$here/$build/game"
game="$game_dir/Drensomalvit_Taiken"
focus="$here/$build/bench/x_focus"
for program in "$game" "$focus"; do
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
    local start end title_refresh=$((seconds / 2))
    start=$(ticks "$game_pid")
    if [ "$what" = title ]; then
        sleep "$title_refresh"; "$focus" away; "$focus" back; sleep "$((seconds - title_refresh))"
    else
        sleep "$seconds"
    fi
    end=$(ticks "$game_pid")
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    awk -v d="$((end - start))" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * d / hz / s}'
}

for size in 1200x831 2400x1662; do
    w=${size%x*} h=${size#*x}
    for what in title left opening; do
        echo "$size $what: $(measure "$w" "$h" "$what") % of a core over $seconds s"
    done
done
