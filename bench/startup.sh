#!/bin/bash
# Start-up time to the title's first frame and resident memory on the title, on the real
# window, beside the floor of a bare SDL window presenting one frame (startup_floor): runs
# build/bench/startup_probe and the floor alternately from the game folder, then reports
# the medians and their ratios, of the wall time and of the CPU time the process spent until
# then (which a busy machine stretches less). Starts a virtual X server when there is no display.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
probe="$here/$build/bench/startup_probe"
floor="$here/$build/bench/startup_floor"
for program in "$probe" "$floor"; do
    [ -x "$program" ] || { echo "build $program first (cmake --build $build --target startup_probe startup_floor)" >&2; exit 1; }
done

xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    export DISPLAY=$display
    sleep 1
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

cd "$here/$build/game"
game_ms=() game_cpu=() game_mb=() floor_ms=() floor_cpu=() floor_mb=()
# Each program starts on a settled machine: one that starts while the one before is still
# being taken down (its window, its memory) opens its window about a third slower.
settle() { sleep 0.3; }
for i in $(seq "$runs"); do
    settle
    out=$("$probe" "$(date +%s%3N)")
    echo "game:  $(echo "$out" | tr '\n' ' ')"
    game_ms+=("$(echo "$out" | sed -n 's/^first title frame: \([0-9.]*\) ms.*/\1/p')")
    game_cpu+=("$(echo "$out" | sed -n 's/^first title frame: .* CPU \([0-9.]*\) ms.*/\1/p')")
    game_mb+=("$(echo "$out" | sed -n 's/^resident memory on the title: \([0-9.]*\) MB.*/\1/p')")
    settle
    out=$("$floor" "$(date +%s%3N)")
    echo "floor: $(echo "$out" | tr '\n' ' ')"
    floor_ms+=("$(echo "$out" | sed -n 's/^first frame: \([0-9.]*\) ms.*/\1/p')")
    floor_cpu+=("$(echo "$out" | sed -n 's/^first frame: .* CPU \([0-9.]*\) ms.*/\1/p')")
    floor_mb+=("$(echo "$out" | sed -n 's/^resident memory: \([0-9.]*\) MB.*/\1/p')")
done

gm=$(printf '%s\n' "${game_ms[@]}" | median)
fm=$(printf '%s\n' "${floor_ms[@]}" | median)
gc=$(printf '%s\n' "${game_cpu[@]}" | median)
fc=$(printf '%s\n' "${floor_cpu[@]}" | median)
gr=$(printf '%s\n' "${game_mb[@]}" | median)
fr=$(printf '%s\n' "${floor_mb[@]}" | median)
echo "median of $runs runs:"
awk -v g="$gm" -v f="$fm" 'BEGIN {printf "  first title frame %.1f ms, bare window %.1f ms: %.2fx the floor\n", g, f, g / f}'
# A probe built before it reported its CPU time gives none.
[ -n "$gc" ] && [ -n "$fc" ] && awk -v g="$gc" -v f="$fc" 'BEGIN {printf "  CPU time to it (all threads) %.1f ms, bare window %.1f ms: %.2fx the floor\n", g, f, g / f}'
awk -v g="$gr" -v f="$fr" 'BEGIN {printf "  resident memory on the title %.1f MB, bare window %.1f MB: %.2fx the floor\n", g, f, g / f}'
