#!/usr/bin/env bash
# The include check passes on a small tree laid out as the game's sources are, with a file in
# every layer that includes what the layers allow, and names each kind of include that runs
# against the layers once they are planted into that tree. (The game's own sources are checked by
# the test beside this one.)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/check-includes.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# put FILE INCLUDED...: a file of the tree that includes the files given.
put() {
  local file=$1
  shift
  mkdir -p "$(dirname "$tree/$file")"
  : >"$tree/$file"
  for included in "$@"; do printf '#include "%s"\n' "$included" >>"$tree/$file"; done
}
put cellbound_version.hpp
put core/number.hpp
put core/number.cpp core/number.hpp
put core/ui.hpp core/number.hpp cellbound_version.hpp
put console/terminal_console.hpp core/ui.hpp
put items/item.hpp core/number.hpp
put map/map_pictures.hpp core/ui.hpp
put characters/creature.hpp items/item.hpp core/number.hpp
put characters/creature.cpp characters/creature.hpp
put fixtures/fixtures.hpp core/number.hpp
put shrines/imbuement.hpp items/item.hpp
put combat/fight_instance.hpp characters/creature.hpp
put world/game.hpp combat/fight_instance.hpp fixtures/fixtures.hpp shrines/imbuement.hpp \
  map/map_pictures.hpp
put world/world.hpp world/game.hpp
put content/world_content.hpp world/world.hpp
put content/catalogue.cpp content/world_content.hpp items/item.hpp
put saves/save_record.hpp world/game.hpp
put saves/save_record.cpp saves/save_record.hpp content/world_content.hpp
# The saves' wings include their face and the wings before them.
put saves/json/json_reading.hpp saves/save_limits.hpp core/number.hpp
put saves/checks/save_checks.hpp saves/json/json_reading.hpp saves/save_record.hpp
put saves/record/save_reader.cpp saves/record/save_reader.hpp saves/checks/save_checks.hpp \
  saves/json/json_reading.hpp content/world_content.hpp
put screens/world/room_screen.hpp saves/save_record.hpp world/game.hpp
# Screens include each other, across their folders.
put screens/world/room_screen.cpp screens/world/room_screen.hpp screens/items/item_screen.hpp
put screens/items/item_screen.hpp screens/world/room_screen.hpp
put program/play.hpp screens/world/room_screen.hpp console/terminal_console.hpp
put program/play.cpp program/play.hpp platform/platform.hpp
# Each platform's home implements core's interfaces, with the declarations they share.
put platform/platform.hpp core/ui.hpp
put platform/posix/file_steps.cpp platform/platform.hpp platform/posix/seed.hpp core/number.hpp
put platform/posix/standard_console.cpp platform/platform.hpp console/terminal_console.hpp
put platform/posix/seed.hpp
put platform/windows/file_steps.cpp platform/platform.hpp core/number.hpp
put main.cpp program/play.hpp core/ui.hpp platform/platform.hpp

"$check" "$tree" >/dev/null || {
  "$check" "$tree" >&2 || true
  echo "the layered tree fails the include check" >&2
  exit 1
}

# Each case: the file to plant into, the line planted, what the check must say of that file. All
# are planted at once: every fault the check finds is a line of its own, so each must be there.
cases=(
  'items/item.hpp|#include "world/game.hpp"|includes "world/game.hpp" (layer 5, world)'
  'characters/creature.hpp|#include "combat/fight_instance.hpp"|includes "combat/fight_instance.hpp"'
  'characters/creature.cpp|#include "shrines/imbuement.hpp"|(layer 3, shrines)'
  'core/ui.hpp|  #  include "items/item.hpp"|core/ui.hpp (layer 0, core)'
  'world/world.hpp|#include "content/world_content.hpp"|includes "content/world_content.hpp"'
  'content/catalogue.cpp|#include "saves/save_record.hpp"|includes "saves/save_record.hpp"'
  'saves/save_record.cpp|#include "screens/world/room_screen.hpp"|(layer 8, screens)'
  'screens/world/room_screen.cpp|#include "program/play.hpp"|(layer 9, program)'
  'console/terminal_console.hpp|#include "program/play_files.hpp"|(layer 9, program)'
  'core/ui.hpp|#include "console/terminal_console.hpp"|(layer 1, console)'
  'console/spoken_text.cpp|#include "items/item.hpp"|(layer 2, items)'
  'core/number.cpp|#include "nowhere/thing.hpp"|which is in no layer'
  'screens/world/room_screen.cpp|#include "platform/platform.hpp"|(layer P, platform)'
  'saves/save_folder.cpp|#include "platform/posix/file_steps.hpp"|(layer P, platform/posix)'
  'console/terminal_console.hpp|#include "platform/platform.hpp"|(layer P, platform)'
  'platform/posix/file_steps.cpp|#include "saves/save_folder.hpp"|(layer 7, saves)'
  'platform/windows/file_steps.cpp|#include "platform/posix/seed.hpp"|(layer P, platform/posix)'
  'platform/platform.hpp|#include "platform/windows/console_buffers.hpp"|(layer P, platform/windows)'
  # The face includes no wing, a wing none after it, and no other folder reaches a wing.
  'saves/save_record.cpp|#include "saves/record/save_writer.hpp"|(layer 7, saves/record)'
  'saves/json/json_reading.hpp|#include "saves/checks/save_checks.hpp"|(layer 7, saves/checks)'
  'saves/checks/save_checks.hpp|#include "saves/record/save_reader.hpp"|(layer 7, saves/record)'
  'screens/world/room_screen.hpp|#include "saves/json/json_reading.hpp"|(layer 7, saves/json)'
  'program/play.cpp|#include "saves/record/save_reader.hpp"|(layer 7, saves/record)'
  # A file in a folder that has no layer is a fault too, and so is one in an unknown wing.
  'extra/thing.cpp|#include "core/number.hpp"|in no layer'
  'saves/extra/thing.cpp|#include "saves/save_record.hpp"|in no layer'
)
for case in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$line" >>"$tree/$file"
done
if output=$("$check" "$tree" 2>&1); then
  echo "the planted tree passes the include check" >&2
  exit 1
fi
# Whether the check reported, of this very file, a fault that says this.
reported() {
  local file=$1 expected=$2 report
  while IFS= read -r report; do
    if [[ ("$report" == "$file "* || "$report" == "$file:"*) && "$report" == *"$expected"* ]]; then
      return 0
    fi
  done <<<"$output"
  return 1
}
for case in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  if ! reported "$file" "$expected"; then
    echo "not caught as it should be: $line in $file" >&2
    echo "$output" >&2
    exit 1
  fi
done
echo "The include check catches every planted back-include."
