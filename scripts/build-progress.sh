#!/usr/bin/env bash
# Reads a build's output (Ninja's "[3/40] Building ..." lines or Make's "[ 42%] Building ...")
# and passes on what the compiler says (warnings and errors in full). At a terminal the build's
# progress is one line, rewritten in place and cleared at the end; elsewhere it is left out.
#   cmake --build build 2>&1 | scripts/build-progress.sh
set -uo pipefail

at_terminal=false
if [ -t 1 ]; then
  at_terminal=true
  columns=$(tput cols 2>/dev/null || echo 80)
  [[ $columns =~ ^[0-9]+$ ]] && [ "$columns" -ge 20 ] || columns=80
fi
shown=false

clear_progress() {
  if $shown; then
    printf '\r\033[K'
    shown=false
  fi
}
trap clear_progress EXIT

# "Building CXX object CMakeFiles/cellbound_game.dir/src/core/number.cpp.o" -> "Building
# src/core/number.cpp"; a unity batch by its target and its group or number.
what_is_built() {
  local what=$1
  what=${what/#Building CXX object /Building }
  what=${what%.o}
  if [[ $what =~ CMakeFiles/([^/]+)\.dir/Unity/unity_([A-Za-z0-9_]+)_cxx\.cxx$ ]]; then
    what="${what%%CMakeFiles/*}${BASH_REMATCH[1]}, batch ${BASH_REMATCH[2]}"
  else
    what=${what/CMakeFiles\/*.dir\//}
  fi
  printf '%s' "$what"
}

while IFS= read -r line; do
  percent=""
  if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*)$ ]]; then
    percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    what=${BASH_REMATCH[3]}
  elif [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]]; then
    percent=${BASH_REMATCH[1]}
    what=${BASH_REMATCH[2]}
  elif [[ $line =~ ^(ninja:\ no\ work\ to\ do|Scanning\ dependencies|Consolidate\ compiler) ]] ||
    [[ $line =~ ^(gmake|make)(\[[0-9]+\])?:\ (Entering|Leaving)\ directory ]]; then
    continue
  fi
  if [ -n "$percent" ]; then
    if $at_terminal; then
      status=$(printf '[%3d%%] %s' "$percent" "$(what_is_built "$what")")
      printf '\r\033[K%s' "${status:0:columns-1}"
      shown=true
    fi
    continue
  fi
  clear_progress
  printf '%s\n' "$line"
done
