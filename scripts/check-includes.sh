#!/usr/bin/env bash
# Keeps the include graph of the game one-way. Every file of src/ sits in a layer, and a file
# includes only files of its own folder or of a lower layer:
#
#   0  core/                              numbers, sides, console, chance, texts on screen
#   1  items/  map/                       items; the map pictures
#   2  characters/  fixtures/  shrines/       beings and what they wear; fixtures; imbuing
#   3  combat/                            blows and fights as records
#   4  world/                             World, WorldInfo, Game, entries of a side
#   5  content/                           the world as a new game builds it
#   6  saves/                             the saved-game record and folder
#   7  screens/                           every screen (anything that takes a Game&)
#   8  play.*                             the screen loop
#   8  platform/                          what differs by platform, behind core's interfaces
#   9  main.cpp  web_main.cpp             bind a platform: the terminal, the browser
#
# Folders in the same layer do not include each other; screens, all in layer 7, may.
#
# Usage: scripts/check-includes.sh [SOURCE_FOLDER]   (default: src of this project)
# Prints every include that runs against the layers and exits 1 if there is one.
set -euo pipefail

src=${1:-"$(dirname "$0")/../src"}
src=${src%/}

# "<layer> <group>" of a path relative to the source folder, or nothing when it has no layer.
layer_of() {
  case "$1" in
    screens/*) echo "7 screens" ;;
    core/* | cellbound_version.hpp) echo "0 core" ;;
    items/*) echo "1 items" ;;
    map/*) echo "1 map" ;;
    characters/*) echo "2 characters" ;;
    fixtures/*) echo "2 fixtures" ;;
    shrines/*) echo "2 shrines" ;;
    combat/*) echo "3 combat" ;;
    world/*) echo "4 world" ;;
    content/*) echo "5 content" ;;
    saves/*) echo "6 saves" ;;
    play.hpp | play.cpp) echo "8 play" ;;
    platform/*) echo "8 platform" ;;
    main.cpp | web_main.cpp) echo "9 main" ;;
  esac
}

faults=0
while IFS= read -r -d '' path; do
  file=${path#"$src"/}
  read -r rank group <<<"$(layer_of "$file")" || true
  if [ -z "${rank:-}" ]; then
    echo "$file: in no layer (add its folder to scripts/check-includes.sh)"
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r included; do
    read -r inc_rank inc_group <<<"$(layer_of "$included")" || true
    if [ -z "${inc_rank:-}" ]; then
      echo "$file: includes \"$included\", which is in no layer"
      faults=$((faults + 1))
    elif [ "$inc_rank" -gt "$rank" ] ||
      { [ "$inc_rank" -eq "$rank" ] && [ "$inc_group" != "$group" ]; }; then
      echo "$file (layer $rank, $group): includes \"$included\" (layer $inc_rank, $inc_group)"
      faults=$((faults + 1))
    fi
    inc_rank='' inc_group=''
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$path")
  rank='' group=''
done < <(find "$src" -type f \( -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$faults" -ne 0 ]; then
  echo "$faults include(s) run against the layers" >&2
  exit 1
fi
echo "Includes follow the layers."
