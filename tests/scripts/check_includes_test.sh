#!/usr/bin/env bash
# The include check passes on the game's sources and fails on each kind of include that runs
# against the layers, planted one at a time into a copy of them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/check-includes.sh"
src="$here/../../src"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$src" >/dev/null || { echo "the game's own sources fail the include check" >&2; exit 1; }

# Each case: the file to plant into, the line planted, what the check must name.
cases=(
  'items/item.hpp|#include "world/game.hpp"|includes "world/game.hpp" (layer 4, world)'
  'characters/creature.hpp|#include "combat/fight_instance.hpp"|includes "combat/fight_instance.hpp"'
  'characters/creature.cpp|#include "shrines/imbuement.hpp"|(layer 2, shrines)'
  'core/ui.hpp|  #  include "items/item.hpp"|core/ui.hpp (layer 0, core)'
  'world/world.hpp|#include "content/world_content.hpp"|includes "content/world_content.hpp"'
  'content/catalogue.cpp|#include "saves/save_record.hpp"|includes "saves/save_record.hpp"'
  'saves/save_record.cpp|#include "screens/world/room_screen.hpp"|(layer 7, screens)'
  'screens/world/room_screen.cpp|#include "play.hpp"|(layer 8, play)'
  'core/number.cpp|#include "nowhere/thing.hpp"|which is in no layer'
  'screens/world/room_screen.cpp|#include "platform/platform.hpp"|(layer P, platform)'
  'saves/save_folder.cpp|#include "platform/posix/file_steps.hpp"|(layer P, platform/posix)'
  'core/terminal_console.cpp|#include "platform/platform.hpp"|(layer P, platform)'
  'platform/posix/file_steps.cpp|#include "saves/save_folder.hpp"|(layer 6, saves)'
  'platform/windows/file_steps.cpp|#include "platform/posix/seed.hpp"|(layer P, platform/posix)'
  'platform/platform.hpp|#include "platform/windows/console_buffers.hpp"|(layer P, platform/windows)'
)
for case in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  rm -rf "$work/src" && cp -r "$src" "$work/src"
  printf '%s\n' "$line" >>"$work/src/$file"
  if output=$("$check" "$work/src" 2>&1); then
    echo "not caught: $line in $file" >&2
    exit 1
  fi
  if [[ "$output" != *"$expected"* ]]; then
    echo "wrong report for $line in $file: $output" >&2
    exit 1
  fi
done

# A file in a folder that has no layer is a fault too.
rm -rf "$work/src" && cp -r "$src" "$work/src"
mkdir "$work/src/extra" && echo '#include "core/number.hpp"' >"$work/src/extra/thing.cpp"
if "$check" "$work/src" >/dev/null 2>&1; then
  echo "a folder with no layer was not caught" >&2
  exit 1
fi
echo "The include check catches every planted back-include."
