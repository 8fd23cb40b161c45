#!/usr/bin/env bash
# The lists target's input made from a game folder's real lists: "filelist.dat", "map.dat", then
# each listed event file once, in the order the list first names it, every text ended by a NUL.
# Usage: pack_lists.sh GAME-FOLDER OUTPUT
set -euo pipefail
txt="$1/assets/txt"
mkdir -p "$(dirname "$2")"
{
  cat "$txt/filelist.dat"
  printf '\0'
  cat "$txt/map.dat"
  printf '\0'
  declare -A seen=()
  while IFS= read -r name || [ -n "$name" ]; do
    name=$(printf '%s' "$name" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
    [ -n "${seen[$name]+x}" ] && continue
    seen[$name]=1
    cat "$txt/$name.dat"
    printf '\0'
  done < "$txt/filelist.dat"
} > "$2.part"
mv "$2.part" "$2"
