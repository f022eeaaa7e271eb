#!/usr/bin/env bash
# The build's progress line: off a terminal only what the compiler says passes; at a terminal the
# line names the step under way (from a dry run, before Ninja reports any step finished) and its
# clock moves while the build says nothing, and the build's own status is the script's. The
# build is a stand-in: cmake and ninja on the PATH that print what the real ones print.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
progress="$here/../../scripts/build-progress.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Off a terminal, from a build's output: the compiler's lines as they stand, no progress.
output=$(printf '%s\n' '[1/2] Building CXX object CMakeFiles/x.dir/a.cpp.o' \
  'a.cpp:1:1: warning: something' '[ 50%] Building CXX object b.cpp.o' 'ninja: no work to do.' |
  "$progress")
[ "$output" = 'a.cpp:1:1: warning: something' ] || fail "off a terminal the output is: $output"

# At a terminal, a build whose first step says nothing until it is let go.
mkdir -p "$work/bin" "$work/build"
: >"$work/build/build.ninja"
cat >"$work/bin/ninja" <<'NINJA'
#!/usr/bin/env bash
# The dry run on the copy of build.ninja, as Ninja lists it.
[[ " $* " == *" -n "* && " $* " == *" cellbound "* ]] || exit 1
echo "${NINJA_STATUS}Building CXX object CMakeFiles/cellbound_game.dir/Unity/unity_saves_cxx.cxx.o" | sed 's/%f/1/; s/%t/2/'
echo "${NINJA_STATUS}Linking CXX executable cellbound" | sed 's/%f/2/; s/%t/2/'
NINJA
cat >"$work/bin/cmake" <<'CMAKE'
#!/usr/bin/env bash
echo "cmake.c:1:1: warning: a compiler's line"
for _ in $(seq 600); do [ -e "$RELEASE" ] && break; sleep 0.1; done
echo "[1/2] Building CXX object CMakeFiles/cellbound_game.dir/Unity/unity_saves_cxx.cxx.o"
echo "[2/2] Linking CXX executable cellbound"
exit 3
CMAKE
chmod +x "$work/bin/ninja" "$work/bin/cmake"
export RELEASE="$work/release"
PATH="$work/bin:$PATH" script -qefc "'$progress' '$work/build' -j 2 --target cellbound" \
  "$work/screen" >/dev/null </dev/null &
build=$!
# Waits (for a minute at most) until the screen holds the text.
wait_for() {
  for _ in $(seq 600); do
    grep -qF "$1" "$work/screen" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
wait_for "[  0%] 0:01 Building cellbound_game, batch saves" ||
  fail "no moving line names the step under way: $(cat -v "$work/screen")"
touch "$RELEASE"
status=0
wait "$build" || status=$?
[ "$status" -eq 3 ] || fail "the build's status 3 came back as $status"
grep -q "^cmake.c:1:1: warning: a compiler's line"$'\r'"\?$" <(sed 's/.*\x1b\[K//' "$work/screen") ||
  fail "the compiler's line is not on a line of its own: $(cat -v "$work/screen")"
grep -qF "[100%]" "$work/screen" || fail "the end is not shown: $(cat -v "$work/screen")"

[ "$failures" -eq 0 ] && echo "build progress: every case passes"
exit $((failures > 0))
