#!/usr/bin/env bash
# Plays the same sessions with the browser build under node and with the terminal build into a
# pipe, each in a fresh working directory, and compares the screens byte for byte, the exit
# statuses and the saved games they leave.
#   scripts/test-web.sh build-wasm/cellbound-checked.js build/cellbound
set -euo pipefail
cd "$(dirname "$0")/.."
web=$(realpath "$1")
native=$(realpath "$2")
runner=$(realpath web/node/play.mjs)
tests=$(realpath tests)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=scripts/session-checks.sh
source scripts/session-checks.sh

# play NAME PROGRAM MOVES ARGS...: one session in $work/NAME: screens.txt, errors.txt, status.
play() {
  local name=$1 program=$2 moves=$3
  shift 3
  mkdir -p "$work/$name"
  local status=0
  if [ "$program" = "$web" ]; then
    (cd "$work/$name" && node "$runner" "$web" "$@" <"$moves" >screens.txt 2>errors.txt) || status=$?
  else
    (cd "$work/$name" && "$program" "$@" <"$moves" >screens.txt 2>errors.txt) || status=$?
  fi
  echo "$status" >"$work/$name/status"
}


same_errors() { cmp -s "$work/$1/errors.txt" "$work/$2/errors.txt" || { head -5 "$work/$2/errors.txt"; false; }; }
same_status() { cmp -s "$work/$1/status" "$work/$2/status" || { cat "$work/$1/status" "$work/$2/status"; false; }; }
has_saves() { [ -n "$(ls -A "$work/$1/Saved games")" ]; }

# The whole game with chance from seed 1, then again with the moves' lines ended in CRLF.
whole=$tests/whole_game/whole_game_seed1_moves.txt
perl -pe 's/\n/\r\n/' "$whole" >"$work/whole_crlf.txt"
play native-whole "$native" "$whole" --seed 1
play web-whole "$web" "$whole" --seed 1
play web-whole-crlf "$web" "$work/whole_crlf.txt" --seed 1
check "the whole game in the browser build shows the terminal's screens" same_screens native-whole web-whole
check "the whole game in the browser build writes no error" no_errors web-whole
check "the whole game in the browser build ends as the terminal's does" same_status native-whole web-whole
check "moves with CRLF ends play the same game in the browser build" same_screens native-whole web-whole-crlf

# Saving, saving over, and loading in the middle of that game.
saves=$tests/whole_game/save_and_load_seed1_moves.txt
play native-saves "$native" "$saves" --seed 1
play web-saves "$web" "$saves" --seed 1
check "saving and loading in the browser build shows the terminal's screens" same_screens native-saves web-saves
check "the browser build's saved games hold the terminal's bytes" same_saves native-saves web-saves
check "the saves session left saved games to compare" has_saves web-saves
check "saving and loading in the browser build writes no error" no_errors web-saves

# The answers that need no game: the version, the usage, and a misused flag.
printf '' >"$work/nothing.txt"
for args in "--version" "--help" "--seed" "--seed x" "--colour"; do
  name=$(echo "$args" | tr -c 'a-z\n' '-')
  # shellcheck disable=SC2086
  play "native$name" "$native" "$work/nothing.txt" $args
  # shellcheck disable=SC2086
  play "web$name" "$web" "$work/nothing.txt" $args
  check "'cellbound $args' answers as the terminal game does" \
    eval "same_screens native$name web$name && same_errors native$name web$name && same_status native$name web$name"
done

# A line longer than any screen takes, and input that ends in the middle of a line.
{ printf 'Ann\n\n'; head -c 70000 /dev/zero | tr '\0' 'x'; printf '\n\nl\n\no\n\nb'; } >"$work/long.txt"
play native-long "$native" "$work/long.txt" --seed 7
play web-long "$web" "$work/long.txt" --seed 7
check "an over-long line and a cut last line are read as the terminal reads them" \
  same_screens native-long web-long

report
