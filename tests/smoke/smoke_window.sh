#!/usr/bin/env bash
# Runs the window smoke program on a private Xvfb.
# Usage: smoke_window.sh SMOKE-PROGRAM XVFB XWD OUTPUT-FOLDER
set -euo pipefail

program=$1
xvfb=$2
xwd=$3
out=$4
mkdir -p "$out"
rm -f "$out"/first.xwd "$out"/second.xwd

bash "$(dirname "$0")/on_xvfb.sh" "$xvfb" timeout -k 5 60 "$program" "$xwd" "$out"
