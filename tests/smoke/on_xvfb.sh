#!/usr/bin/env bash
# Starts a private X server, runs a command on it and cleans up; the command's exit status
# is the script's.
# Usage: on_xvfb.sh XVFB COMMAND [ARGUMENT...]
set -euo pipefail

xvfb=$1
shift

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: the server picks a free display number itself and writes it once it accepts
# clients. The outer timeout ends a server that nobody cleans up (a killed test run).
timeout -k 5 300 "$xvfb" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br -noreset \
  3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!

for _ in $(seq 100); do
  if grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; then break; fi
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
display=$(head -n 1 "$work/display" 2>/dev/null || true)
if ! [[ "$display" =~ ^[0-9]+$ ]]; then
  echo "smoke: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# Sanitizer builds check for leaks here too. What system libraries keep for the life of the
# process (libdbus, which SDL opens) is suppressed by the library's name, so a leak of our own
# still fails.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp"

DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@"
