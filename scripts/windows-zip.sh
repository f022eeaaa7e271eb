#!/usr/bin/env bash
# Packs what a Windows player downloads: cellbound.exe with the README, the licence and the
# third-party notices, in a folder named like the zip. The files are dated SOURCE_DATE_EPOCH and
# packed in a fixed order without owners, so that one commit always gives the same zip.
#   scripts/windows-zip.sh build-windows/cellbound.exe build-windows/cellbound-1.0.0-windows-x86_64.zip
set -euo pipefail
exe=$(realpath "$1")
zip_file=$(realpath -m "$2")
cd "$(dirname "$0")/.."
# The notices must be those of the packages the .exe was just built from.
./scripts/notices.sh check nlohmann-json3-dev libfmt-dev mingw-w64-x86-64-dev >/dev/null

folder=$(basename "$zip_file" .zip)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/$folder"
# Windows opens a .txt with a double click; README.md keeps its name, as links to it use it.
install -m 755 "$exe" "$work/$folder/cellbound.exe"
install -m 644 README.md "$work/$folder/README.md"
install -m 644 LICENSE "$work/$folder/LICENSE.txt"
install -m 644 THIRD-PARTY-NOTICES "$work/$folder/THIRD-PARTY-NOTICES.txt"
# A zip keeps local times: UTC makes them the same everywhere.
export TZ=UTC0
touch -d "@${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH is needed}" "$work/$folder"/*
rm -f "$zip_file"
(cd "$work" && zip -q -X -D "$zip_file" "$folder/cellbound.exe" "$folder/README.md" \
  "$folder/LICENSE.txt" "$folder/THIRD-PARTY-NOTICES.txt")
