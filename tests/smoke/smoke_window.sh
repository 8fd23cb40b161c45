#!/usr/bin/env bash
# Runs the window smoke program on a private Xvfb.
# Usage: smoke_window.sh SMOKE-PROGRAM XVFB XWD OUTPUT-FOLDER
set -euo pipefail

program=$1
xvfb=$2
xwd=$3
out=$4
mkdir -p "$out"
# The shots are taken in a folder of this run's own and moved into OUTPUT-FOLDER at the end:
# another test run on the same build may be taking its own at the same time.
run=$(mktemp -d "$out/.run.XXXXXX")
trap 'rm -rf "$run"' EXIT

status=0
bash "$(dirname "$0")/on_xvfb.sh" "$xvfb" timeout -k 5 60 "$program" "$xwd" "$run" || status=$?
rm -f "$out"/first.xwd "$out"/second.xwd
for shot in "$run"/*.xwd; do
  if [ -e "$shot" ]; then mv -f "$shot" "$out"/; fi
done
exit $status
