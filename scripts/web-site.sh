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
# The page's own scripts and style go out without their comments, which are for those who read
# the sources (a fifth of what the page loads besides the game): whole lines of // in the
# scripts, /* ... */ in the style. No line of them starts inside a string.
for script in web/page/*.js; do
  grep -v '^[[:space:]]*//' "$script" >"$site/$(basename "$script")"
done
perl -0pe 's{/\*.*?\*/\n?}{}gs' web/page/cellbound.css >"$site/cellbound.css"
files=()
for file in "$site"/*; do
  name=$(basename "$file")
  [ "$name" = sw.js ] || files+=("$name")
done
build=$(cd "$site" && sha256sum "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' ./ "${files[@]}")
sed -i -e "s/@BUILD@/$build/" -e "s|@FILES@|[${list%, }]|" "$site/sw.js"
