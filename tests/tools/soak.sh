#!/usr/bin/env bash
# Random play on the real game in a fresh working directory, so that no earlier save is met.
# Usage: soak.sh HEADLESS GAME-FOLDER SEED SECONDS
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$2"
"$1" --workdir "$work" --seed "$3" --soak "$4" > "$work/soak.log" 2>&1 || { tail -n 40 "$work/soak.log"; exit 1; }
grep '^soak:' "$work/soak.log"
