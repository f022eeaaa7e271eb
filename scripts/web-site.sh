#!/usr/bin/env bash
# Lays out the browser version's static folder: the page (web/page), the game's cellbound.js
# and cellbound.wasm, and the service worker with the list of the files and the build's name
# (a digest of them all), so that a new build replaces what browsers keep of the last one.
#   scripts/web-site.sh build-wasm build-web
set -euo pipefail
cd "$(dirname "$0")/.."
wasm=$1
site=$2

rm -rf "$site"
mkdir -p "$site"
cp web/page/* "$wasm/cellbound.js" "$wasm/cellbound.wasm" "$site/"
files=()
for file in "$site"/*; do
  name=$(basename "$file")
  [ "$name" = sw.js ] || files+=("$name")
done
build=$(cd "$site" && sha256sum "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' ./ "${files[@]}")
sed -e "s/@BUILD@/$build/" -e "s|@FILES@|[${list%, }]|" web/page/sw.js >"$site/sw.js"
