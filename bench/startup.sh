#!/bin/bash
# Start-up time to the title's first frame and resident memory on the title, on the real
# window: runs build/bench/startup_probe from the game folder a few times. Starts a virtual
# X server when there is no display.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
probe="$here/$build/bench/startup_probe"
[ -x "$probe" ] || { echo "build $probe first (cmake --build $build --target startup_probe)" >&2; exit 1; }

xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    export DISPLAY=$display
    sleep 1
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cd "$here/$build/game"
for i in $(seq "$runs"); do
    "$probe" "$(date +%s%3N)"
done
