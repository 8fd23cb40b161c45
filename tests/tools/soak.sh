#!/usr/bin/env bash
# Random play on the real game in a fresh working directory, so that no earlier save is met.
# Usage: soak.sh HEADLESS GAME-FOLDER SEED SECONDS [MAX-GROWTH-MB]
# With MAX-GROWTH-MB, the resident memory of the last minute may exceed the highest of the
# first half of the run by at most that much: a game that keeps growing fails.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$2"
"$1" --workdir "$work" --seed "$3" --soak "$4" > "$work/soak.log" 2>&1 || { tail -n 40 "$work/soak.log"; exit 1; }
grep '^soak:' "$work/soak.log"
if [ $# -ge 5 ]; then
  # The minute lines read "soak: <seconds> s, ..., <megabytes> MB resident; ...".
  sed -n 's/^soak: \([0-9]*\) s, .* \([0-9]*\) MB resident;.*/\1 \2/p' "$work/soak.log" |
    awk -v half="$(( $4 / 2 ))" -v bound="$5" '
      $1 <= half && $2 > first { first = $2 }
      { last = $2; n++ }
      END {
        if (n < 2) { print "soak: too few minutes to judge the memory"; exit 1 }
        printf "soak: %d MB at most in the first half, %d MB at the end\n", first, last
        if (last > first + bound) { printf "soak: memory grew by more than %d MB\n", bound; exit 1 }
      }'
fi
