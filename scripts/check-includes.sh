#!/usr/bin/env bash
# Keeps the include graph of the game one-way. Every file of src/ sits in a layer, and a file
# includes only files of its own folder or of a lower layer. The layers are written in one place,
# the table folder_rank below (the README points to it): main.cpp and web_main.cpp sit above them
# all, and cellbound_version.hpp with core/.
#
# Folders in the same layer do not include each other; the screens, all in one folder, may.
#
# saves/ is a face with wings. The face (the files of saves/ itself: the record, the folder, the
# limits, the undo snapshots) declares all that other folders use; the wings implement it, and
# only the face's own folder reaches them. The face includes no wing; a wing includes the face,
# its own files and the wings before it in wing_rank: json/ (values, texts, entries, objects),
# then checks/ (structure, domains, growth), then record/ (the reader and the writer).
#
# platform/ stands beside the layers: each of its folders (posix/, windows/, web/) implements
# core's interfaces for one system, and CMake builds only one of them, with posix_common/ (what
# POSIX systems and the browser share: the file steps, the seed, the state folder) beside posix/
# and web/. A platform file includes
# core/ and console/, the shared declarations in platform/ itself and its own folder; only
# program/ and main.cpp include a platform file.
#
# Usage: scripts/check-includes.sh [SOURCE_FOLDER]   (default: src of this project)
# Prints every include that runs against the layers and exits 1 if there is one.
set -euo pipefail

src=${1:-"$(dirname "$0")/../src"}
src=${src%/}

# The layer of each folder, lowest first; layer_of tells the files outside a folder.
declare -A folder_rank=(
  [core]=0        # numbers, sides, room codes, the Console interface, chance, errors, utf8,
                  # wrap, the screen values
  [console]=1     # the consoles stacked on a platform's, and the recording's format
  [items]=2       # items
  [map]=2         # the map pictures
  [characters]=3  # beings, what they wear and picking up
  [fixtures]=3    # doors, containers, decorations and levers as records
  [shrines]=3     # imbuing
  [combat]=4      # the fight's rules (blows, turns, flights, endings) and fights as records
  [world]=5       # World, WorldInfo, Game, entries of a side
  [content]=6     # the world as a new game builds it
  [saves]=7       # the saved-game record and folder (the face), and its wings below
  [screens]=8     # every screen (anything that takes a Game&)
  [program]=9     # the command line, the files a session opens, the screen loop, the session
)
# A folder with wings: its face at 0, each wing after the ones it may include.
declare -A wing_rank=([saves]=0 [saves/json]=1 [saves/checks]=2 [saves/record]=3)

# Sets rank and group to the layer of a path relative to the source folder, or to nothing when
# it has no layer. (Without a subshell: the check runs this for every include.)
layer_of() {
  rank='' group=''
  case "$1" in
    cellbound_version.hpp) rank=0 group=core ;;
    main.cpp | web_main.cpp) rank=10 group=main ;;
    platform/*/*)
      rank=P
      group=${1#platform/}
      group=platform/${group%%/*}
      ;;
    platform/*) rank=P group=platform ;;
    */*)
      group=${1%%/*}
      rank=${folder_rank[$group]:-}
      if [ -z "$rank" ]; then
        group=''
      elif [ -n "${wing_rank[$group]:-}" ] && [[ $1 == */*/* ]]; then
        # A file in a sub-folder of a face is in a wing, or in no layer.
        local wing=${1#*/}
        wing=$group/${wing%%/*}
        if [ -n "${wing_rank[$wing]:-}" ]; then group=$wing; else rank='' group=''; fi
      fi
      ;;
  esac
}

# Whether a file of layer $1, group $2 may include one of layer $3, group $4.
allowed() {
  local rank=$1 group=$2 inc_rank=$3 inc_group=$4
  if [ "$inc_rank" = P ]; then
    [ "$inc_group" = platform ] && [ "$rank" = P ] && return 0
    [ "$inc_group" = "$group" ] && return 0
    [ "$rank" != P ] && [ "$rank" -ge 9 ]
  elif [ "$rank" = P ]; then
    [ "$inc_rank" -le 1 ]
  else
    # A wing is reached only from its own folder.
    if [[ $inc_group == */* ]] && [ "${inc_group%%/*}" != "${group%%/*}" ]; then return 1; fi
    [ "$inc_rank" -lt "$rank" ] && return 0
    [ "$inc_rank" -eq "$rank" ] || return 1
    [ "$inc_group" = "$group" ] && return 0
    [ "${inc_group%%/*}" = "${group%%/*}" ] &&
      [ "${wing_rank[$inc_group]:-0}" -lt "${wing_rank[$group]:-0}" ]
  fi
}

faults=0
while IFS= read -r -d '' path; do
  file=${path#"$src"/}
  layer_of "$file"
  if [ -z "$rank" ]; then
    echo "$file: in no layer (add its folder to scripts/check-includes.sh)"
    faults=$((faults + 1))
    continue
  fi
  file_rank=$rank file_group=$group
  while IFS= read -r included; do
    layer_of "$included"
    if [ -z "$rank" ]; then
      echo "$file: includes \"$included\", which is in no layer"
      faults=$((faults + 1))
    elif ! allowed "$file_rank" "$file_group" "$rank" "$group"; then
      echo "$file (layer $file_rank, $file_group): includes \"$included\" (layer $rank, $group)"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$path")
done < <(find "$src" -type f \( -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$faults" -ne 0 ]; then
  echo "$faults include(s) run against the layers" >&2
  exit 1
fi
echo "Includes follow the layers."
