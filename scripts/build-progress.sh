#!/usr/bin/env bash
# Builds with CMake and Ninja, passing on what the compiler says (warnings and errors in full).
# At a terminal the build's progress is one line, rewritten in place and cleared at the end;
# elsewhere it is left out.
#   scripts/build-progress.sh FOLDER [OPTION...]   runs cmake --build FOLDER OPTION...
#   cmake --build build 2>&1 | scripts/build-progress.sh   reads a build's output
#
# Ninja, writing to a pipe, reports a step when it has finished: a step of a minute (the game's
# large batches on a busy machine) would leave the line at the one before it. So the line names
# the first step not finished yet, of those a dry run of the build lists first, and counts the
# seconds every second.
set -uo pipefail

at_terminal=false
if [ -t 1 ]; then
  at_terminal=true
  columns=$(tput cols 2>/dev/null || echo 80)
  [[ $columns =~ ^[0-9]+$ ]] && [ "$columns" -ge 20 ] || columns=80
fi
shown=false
export NINJA_STATUS='[%f/%t] '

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

# The steps the build will take, in Ninja's order, and those it has finished.
planned=()
declare -A finished=()
percent=0
last_finished=""

# The step to name: the first planned one not finished, or else the last one finished.
current_step() {
  local step
  for step in "${planned[@]}"; do
    if [ -z "${finished[$step]+set}" ]; then
      printf '%s' "$step"
      return
    fi
  done
  printf '%s' "$last_finished"
}

show_progress() {
  $at_terminal || return 0
  local status
  status=$(printf '[%3d%%] %d:%02d %s' "$percent" $((SECONDS / 60)) $((SECONDS % 60)) \
    "$(what_is_built "$(current_step)")")
  printf '\r\033[K%s' "${status:0:columns-1}"
  shown=true
}

# One line of the build's output: a step finished, or what the compiler or CMake says.
take_line() {
  local line=$1
  if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\ (.*)$ ]]; then
    percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    last_finished=${BASH_REMATCH[3]}
    finished[$last_finished]=1
  elif [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]]; then
    percent=${BASH_REMATCH[1]}
    last_finished=${BASH_REMATCH[2]}
  elif [[ $line =~ ^(ninja:\ no\ work\ to\ do|Scanning\ dependencies|Consolidate\ compiler) ]] ||
    [[ $line =~ ^(gmake|make)(\[[0-9]+\])?:\ (Entering|Leaving)\ directory ]]; then
    return
  else
    clear_progress
    printf '%s\n' "$line"
    return
  fi
  show_progress
}

# Reads the build's output to its end; at a terminal the line is drawn again every second, and a
# line that a second cut in two is put together again.
follow_output() {
  local line="" part
  while :; do
    if $at_terminal; then
      IFS= read -r -t 1 part
    else
      IFS= read -r part
    fi
    local status=$?
    line+=$part
    if [ "$status" -eq 0 ]; then
      take_line "$line"
      line=""
    elif [ "$status" -gt 128 ]; then
      show_progress
    else
      [ -z "$line" ] || take_line "$line"
      return
    fi
  done
}

if [ $# -eq 0 ]; then
  follow_output
  exit 0
fi

# The steps that building FOLDER's targets (OPTION... as for cmake --build) will take: a dry run
# of Ninja on a copy of the folder's build.ninja, as a dry run on the file itself would list no
# more than CMake re-run to check the globbed folders.
plan() {
  local folder=$1 manifest targets=() in_targets=false
  shift
  [ -f "$folder/build.ninja" ] && command -v ninja >/dev/null || return 0
  while [ $# -gt 0 ]; do
    case $1 in
      --target) in_targets=true ;;
      -j | --parallel) shift ;;
      -*) in_targets=false ;;
      *) $in_targets && targets+=("$1") ;;
    esac
    shift
  done
  manifest=$(mktemp) || return 0
  cp "$folder/build.ninja" "$manifest"
  while IFS= read -r line; do
    [[ $line =~ ^\[[0-9]+/[0-9]+\]\ (.*)$ ]] && planned+=("${BASH_REMATCH[1]}")
  done < <(ninja -C "$folder" -f "$manifest" -n "${targets[@]}" 2>/dev/null)
  rm -f "$manifest"
}

if $at_terminal; then
  plan "$@"
  show_progress
fi
cmake --build "$@" 2>&1 | follow_output
built=${PIPESTATUS[0]}
exit "$built"
