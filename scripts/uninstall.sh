#!/usr/bin/env bash
# Removes what the last `make install` wrote, as CMake's install manifest lists it, and the
# game's own documentation folder once it is empty. The manifest leaves DESTDIR out: give the
# same DESTDIR as to the install.
#   DESTDIR=/stage scripts/uninstall.sh build/install_manifest.txt
set -euo pipefail
manifest=${1:-build/install_manifest.txt}
if [ ! -f "$manifest" ]; then
  echo "Nothing to uninstall: $manifest is missing (make install writes it)." >&2
  exit 1
fi
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  file=${DESTDIR:-}$file
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
    echo "-- Removed: $file"
  fi
  folder=$(dirname -- "$file")
  if [ "$(basename -- "$folder")" = cellbound ] && [ -d "$folder" ]; then
    rmdir --ignore-fail-on-non-empty -- "$folder"
  fi
done <"$manifest"
rm -f -- "$manifest"
