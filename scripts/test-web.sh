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

printf '' >"$work/nothing.txt"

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

# Told for a screen reader: the whole game as the terminal game tells it into a pipe.
play native-reader "$native" "$whole" --seed 1 --screen-reader
play web-reader "$web" "$whole" --seed 1 --screen-reader
check "the whole game told for a screen reader is the terminal's, byte for byte" \
  same_screens native-reader web-reader

# A recording and a transcript of the saves session, written by both builds; then each build
# replays the other's recording, whole and cut in the middle (the rest typed at the keyboard).
same_file() { cmp "$work/$1/$3" "$work/$2/$3"; }
# The transcripts differ only in the time on their first line.
same_transcript() {
  head -1 "$work/$2/game.txt" | grep -q "^cellbound $version transcript, seed 1, [-0-9]* [:0-9]* UTC$" &&
    cmp <(tail -n +2 "$work/$1/game.txt") <(tail -n +2 "$work/$2/game.txt")
}
# replay NAME PROGRAM RECORDING MOVES: plays the recording in a fresh folder, then the moves.
replay() {
  mkdir -p "$work/$1"
  cp "$3" "$work/$1/game.rec"
  play "$1" "$2" "$4" --replay game.rec
}
version=$("$native" --version | head -1 | cut -d' ' -f2)
play native-kept "$native" "$saves" --seed 1 --record game.rec --transcript game.txt
play web-kept "$web" "$saves" --seed 1 --record game.rec --transcript game.txt
check "recording and keeping a transcript in the browser build shows the same screens" \
  same_screens native-kept web-kept
check "the browser build records the terminal's bytes" same_file native-kept web-kept game.rec
check "the browser build writes the terminal's transcript" same_transcript native-kept web-kept
replay native-replays-web "$native" "$work/web-kept/game.rec" "$work/nothing.txt"
replay web-replays-native "$web" "$work/native-kept/game.rec" "$work/nothing.txt"
check "the terminal game replays the browser build's recording screen for screen" \
  same_screens native-kept native-replays-web
check "the browser build replays the terminal's recording screen for screen" \
  same_screens native-kept web-replays-native
check "the replayed game leaves the same saved games" same_saves native-kept web-replays-native
head -n 21 "$work/native-kept/game.rec" >"$work/cut.rec"
tail -n +21 "$saves" >"$work/rest.txt"
replay native-cut "$native" "$work/cut.rec" "$work/rest.txt"
replay web-cut "$web" "$work/cut.rec" "$work/rest.txt"
check "a cut recording hands over to the keyboard in the browser build as in the terminal's" \
  eval "same_screens native-cut web-cut && same_screens native-kept web-cut"
printf 'cellbound-recording 1 version %s seed x\nAnn\n' "$version" >"$work/damaged.rec"
replay native-damaged "$native" "$work/damaged.rec" "$work/nothing.txt"
replay web-damaged "$web" "$work/damaged.rec" "$work/nothing.txt"
check "a damaged recording is refused in the browser build with the terminal's words" \
  eval "same_errors native-damaged web-damaged && same_status native-damaged web-damaged"
sed '1s/ version [^ ]* / version 0.0.1 /' "$work/native-kept/game.rec" >"$work/older.rec"
replay native-older "$native" "$work/older.rec" "$work/nothing.txt"
replay web-older "$web" "$work/older.rec" "$work/nothing.txt"
check "a recording of another version plays in the browser build with the terminal's warning" \
  eval "same_errors native-older web-older && grep -q 'warning' '$work/web-older/errors.txt' &&
    same_screens native-kept web-older"

# The answers that need no game: the version, the usage, and a misused flag.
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
