#!/usr/bin/env bash
# Plays the same sessions with cellbound.exe under wine and with the Linux build, each in a
# fresh working directory, and compares the screens (CRLF line ends turned into LF) and the
# saved games they leave; checks that the zip beside the .exe holds it and its papers.
#   scripts/test-windows.sh build-windows/cellbound.exe build/cellbound
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "$1")
linux=$(realpath "$2")
tests=$(realpath tests)

# Debian's wine64 package puts no wine64 on the PATH: its program stays in /usr/lib/wine.
wine=$(command -v wine64 || command -v wine || true)
[ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64
if [ -z "$wine" ]; then
  echo "wine64 is missing: scripts/setup.sh wine installs it." >&2
  exit 1
fi
# One wine prefix per user, not per clone (it is about 700 MB), made on the first run; no
# desktop, no debug output, and no offer to install Mono or Gecko.
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/cellbound/wine}
mkdir -p "$(dirname "$WINEPREFIX")"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=

# shellcheck source=scripts/session-checks.sh
source scripts/session-checks.sh

# play NAME PROGRAM MOVES ARGS...: the screens of one session, in $work/NAME.
play() {
  local name=$1 program=$2 moves=$3
  shift 3
  mkdir -p "$work/$name"
  if [ "$program" = "$exe" ]; then
    (cd "$work/$name" && "$wine" "$exe" "$@" <"$moves" >screens.raw 2>errors.txt)
  else
    (cd "$work/$name" && "$program" "$@" <"$moves" >screens.raw 2>errors.txt)
  fi
  perl -pe 's/\r\n/\n/g' "$work/$name/screens.raw" >"$work/$name/screens.txt"
}


crlf_ends() { grep -q $'\r$' "$work/$1/screens.raw"; }
refused() {
  grep -q "Save file could not be created. Try a different name!" "$work/$1/screens.txt" &&
    [ -z "$(ls -A "$work/$1/Saved games")" ]
}
saved() {
  grep -qF "Current game has been saved as '$2'." "$work/$1/screens.txt" &&
    [ -f "$work/$1/Saved games/$2.sav" ]
}

# The download: the version's zip beside the .exe, with the .exe as built and the papers as
# they are in the repository.
version=$("$linux" --version | head -n 1 | cut -d ' ' -f 2)
zip_file=$(dirname "$exe")/cellbound-$version-windows-x86_64.zip
folder=$(basename "$zip_file" .zip)
in_zip() { unzip -p "$zip_file" "$folder/$1" | cmp -s - "$2"; }
zip_lists() { [ "$(unzip -Z1 "$zip_file" | sort)" = "$(printf '%s\n' "$@" | sort)" ]; }
check "the zip holds cellbound.exe, README.md, LICENSE.txt, THIRD-PARTY-NOTICES.txt and no more" \
  zip_lists "$folder/cellbound.exe" "$folder/README.md" "$folder/LICENSE.txt" \
  "$folder/THIRD-PARTY-NOTICES.txt"
check "the zip's cellbound.exe is the one built" in_zip cellbound.exe "$exe"
papers_in_zip() {
  in_zip README.md README.md && in_zip LICENSE.txt LICENSE &&
    in_zip THIRD-PARTY-NOTICES.txt THIRD-PARTY-NOTICES
}
check "the zip's README, licence and notices are the repository's" papers_in_zip

# The first run of wine makes its prefix, and says so on standard error.
"$wine" "$exe" --version </dev/null >"$work/version.txt" 2>/dev/null
check "cellbound.exe --version prints the Linux build's version" \
  cmp -s <(perl -pe 's/\r\n/\n/g' "$work/version.txt") <("$linux" --version)

# The whole game with chance from seed 1, then again with the moves' lines ended in CRLF.
whole=$tests/whole_game/whole_game_seed1_moves.txt
perl -pe 's/\n/\r\n/' "$whole" >"$work/whole_crlf.txt"
play linux-whole "$linux" "$whole" --seed 1
play windows-whole "$exe" "$whole" --seed 1
play windows-whole-crlf "$exe" "$work/whole_crlf.txt" --seed 1
check "the whole game under wine shows the Linux screens" same_screens linux-whole windows-whole
check "the whole game under wine writes CRLF line ends" crlf_ends windows-whole
check "the whole game under wine writes no error" no_errors windows-whole
check "moves with CRLF ends play the same game" same_screens linux-whole windows-whole-crlf

# Saving, saving over, and loading in the middle of that game.
saves=$tests/whole_game/save_and_load_seed1_moves.txt
play linux-saves "$linux" "$saves" --seed 1
play windows-saves "$exe" "$saves" --seed 1
check "saving and loading under wine shows the Linux screens" same_screens linux-saves windows-saves
check "the saved games under wine hold the Linux bytes" same_saves linux-saves windows-saves
check "saving and loading under wine writes no error" no_errors windows-saves

# Names that only Windows refuses: each save is refused and writes nothing, and loading one says
# why; Linux saves them as typed. One short session for each name.
names=("CON" "aux.txt" "Lpt1" "a:b" "what?" "ends in a dot." "ends in a blank ")
for i in "${!names[@]}"; do
  printf 'Ann\n\no\ns\n%s\n\n' "${names[$i]}" >"$work/name$i.txt"
  play "linux-name$i" "$linux" "$work/name$i.txt"
  play "windows-name$i" "$exe" "$work/name$i.txt"
  check "Windows refuses the name '${names[$i]}' and writes nothing" \
    refused "windows-name$i"
  check "Linux saves the name '${names[$i]}' as typed" saved "linux-name$i" "${names[$i]}"
done
# Windows compares file names without case: saving "FIRST" over "first" asks first.
printf 'Ann\n\no\ns\nfirst\n\ns\nFIRST\nn\n\nb\nl\ncon\n\n' >"$work/case.txt"
play windows-case "$exe" "$work/case.txt"
check "saving 'FIRST' over 'first' on Windows asks before it overwrites" \
  grep -q "The file already exists" "$work/windows-case/screens.txt"
check "loading 'con' on Windows says why no saved game can have that name" \
  grep -q "No saved game can have that name" "$work/windows-case/screens.txt"

report
