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
#   9  main.cpp  web_main.cpp             bind a platform and start the game (terminal, browser)
#   P  platform/                          what differs by system (see below)
#
# Folders in the same layer do not include each other; screens, all in layer 7, may.
#
# platform/ stands beside the layers: each of its folders (posix/, windows/, ...) implements
# core's interfaces for one system, and CMake builds only one of them. A platform file includes
# core/, the shared declarations in platform/ itself and its own folder; only play.* and
# main.cpp include a platform file.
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
    main.cpp | web_main.cpp) echo "9 main" ;;
    platform/*/*) echo "P platform/$(echo "$1" | cut -d/ -f2)" ;;
    platform/*) echo "P platform" ;;
  esac
}

# Whether a file of layer $1, group $2 may include one of layer $3, group $4.
allowed() {
  local rank=$1 group=$2 inc_rank=$3 inc_group=$4
  if [ "$inc_rank" = P ]; then
    [ "$inc_group" = platform ] && [ "$rank" = P ] && return 0
    [ "$inc_group" = "$group" ] && return 0
    [ "$rank" != P ] && [ "$rank" -ge 8 ]
  elif [ "$rank" = P ]; then
    [ "$inc_rank" -eq 0 ]
  else
    [ "$inc_rank" -lt "$rank" ] || { [ "$inc_rank" -eq "$rank" ] && [ "$inc_group" = "$group" ]; }
  fi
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
    elif ! allowed "$rank" "$group" "$inc_rank" "$inc_group"; then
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
