#!/usr/bin/env bash
# The game started from another folder, in a real window on a private Xvfb: it must reach
# its title (traced, and drawn in the window) with its own folder as working directory. Its
# trace goes to the file beside its saves; the terminal gets a line or two, not the trace.
# Usage: smoke_game.sh GAME-PROGRAM XVFB XWD CHECK-PROGRAM OUTPUT-FOLDER
set -euo pipefail

game=$1
xvfb=$2
xwd=$3
check=$4
shots=$5
mkdir -p "$shots"
# The run writes into a folder of its own, moved into OUTPUT-FOLDER at the end: another test
# run on the same build may be running this script at the same time.
out=$(mktemp -d "$shots/.run.XXXXXX")
trap 'rm -rf "$out"' EXIT
trace="$(cd "$(dirname "$game")" && pwd -P)/trace.log"
# The game's trace file is one per game folder: two runs of this script on one build take
# turns, so that each reads its own game's trace.
exec 9>"$shots/.smoke.lock"
flock 9

run() {
  local elsewhere game_pid status=0
  elsewhere=$(mktemp -d)
  # The last start's trace holds a title too: only this start's may count.
  rm -f "$trace"
  # Started from a folder that holds nothing of the game.
  # When this script is cut short, the X server's end ends the game too.
  # The sound goes to ALSA as on a player's machine, so that a missing card is met as there.
  (cd "$elsewhere" && SDL_AUDIODRIVER=alsa exec "$game") >"$out/game.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 600); do
    if grep -qs '|TitleStart' "$trace" || ! kill -0 "$game_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  # A few frames of the title; the opening comes only after ten seconds.
  sleep 3
  if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "smoke: the game ended before its title was shown" >&2
    status=1
  else
    local cwd
    cwd=$(readlink "/proc/$game_pid/cwd" || true)
    if [ "$cwd" != "$(cd "$(dirname "$game")" && pwd -P)" ]; then
      echo "smoke: the game runs in '$cwd', not in its own folder" >&2
      status=1
    fi
    "$xwd" -root -silent -out "$out/game.xwd" || status=1
    "$check" "$out/game.xwd" 1200 831 "$out/game.png" || status=1
    kill "$game_pid" 2>/dev/null || true
  fi
  wait "$game_pid" 2>/dev/null || true
  rm -rf "$elsewhere"
  if ! grep -qs '|TitleStart' "$trace"; then
    echo "smoke: no title was started" >&2
    status=1
  fi
  if grep -qs 'construction stopped' "$trace"; then
    grep 'construction stopped' "$trace" >&2
    status=1
  fi
  # The terminal: where the trace is, and at most a failure or two (no sound card, say).
  if ! grep -qF "The trace goes to $trace " "$out/game.log"; then
    echo "smoke: the terminal was not told where the trace is" >&2
    status=1
  fi
  if [ "$(grep -c '' "$out/game.log")" -gt 3 ] && ! grep -q 'ERROR: [A-Za-z]*Sanitizer\|runtime error:' "$out/game.log"; then
    echo "smoke: the game wrote more than 3 lines to the terminal:" >&2
    head -10 "$out/game.log" >&2
    status=1
  fi
  # Under the sanitizers the game's end is checked as well: a leak or a memory error is
  # reported in its output when it closes.
  if grep -q 'ERROR: [A-Za-z]*Sanitizer\|runtime error:' "$out/game.log"; then
    grep -A12 'ERROR: [A-Za-z]*Sanitizer\|runtime error:' "$out/game.log" | head -40 >&2
    status=1
  fi
  # Without a sound card the game says so in one line of its own; the sound library's own
  # complaints stay off the terminal.
  if grep -q '^ALSA lib' "$out/game.log"; then
    grep '^ALSA lib' "$out/game.log" | head -3 >&2
    status=1
  fi
  return $status
}

export -f run
export game xwd check out trace
status=0
bash "$(dirname "$0")/on_xvfb.sh" "$xvfb" bash -c run || status=$?
rm -f "$shots"/game.xwd "$shots"/game.png "$shots"/game.log
for file in "$out"/game.xwd "$out"/game.png "$out"/game.log; do
  if [ -e "$file" ]; then mv -f "$file" "$shots"/; fi
done
exit $status
