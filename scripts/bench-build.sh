#!/usr/bin/env bash
# The build's own benchmark (make bench-build): from a fresh clone of a commit (by default HEAD)
# it configures with Ninja as `make play` does, builds the game alone, then everything else (the
# tests and the benchmarks), and prints the wall and CPU time (user + sys, the compiler's
# processes included) of each step and the ten slowest translation units from Ninja's log.
#   scripts/bench-build.sh [COMMIT]
# On shared cores the wall times vary with the load; the CPU times hardly do.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
work=$(mktemp -d "${TMPDIR:-/tmp}/cellbound-bench-build.XXXXXX")
trap 'rm -rf "$work"' EXIT

git clone --quiet --no-local --no-checkout "$repo" "$work/src"
git -C "$work/src" checkout --quiet --detach "$(git -C "$repo" rev-parse "$commit")"
echo "Build of $(git -C "$work/src" log -1 --format='%h %s' | cut -c1-80)"
echo "from a fresh clone, $(nproc) cores, $(g++ -dumpfullversion 2>/dev/null | sed 's/^/g++ /')"

# Runs a step and prints its wall and CPU times: bash's `time` counts every child process.
bench_step() {
  local name=$1 log=$work/step.log times
  shift
  TIMEFORMAT='%R %U %S'
  if ! { time "$@" >"$log" 2>&1; } 2>"$work/times"; then
    cat "$log" >&2
    echo "$name failed" >&2
    exit 1
  fi
  read -r wall user sys <"$work/times"
  awk -v name="$name" -v wall="$wall" -v user="$user" -v sys="$sys" 'BEGIN {
    printf "%-26s wall %6.1f s   CPU %6.1f s (user %.1f, sys %.1f)\n", name, wall, user + sys,
      user, sys }'
}

# Every compile goes through this launcher, which notes its CPU time: on shared cores the time
# a file takes from start to end says more about the load than about the file.
cat >"$work/launcher.sh" <<'LAUNCHER'
#!/usr/bin/env bash
"$@"
status=$?
object=""
while [ $# -gt 0 ]; do
  [ "$1" = -o ] && object=$2
  shift
done
# times in this shell itself (in a pipe it would count a subshell's children).
times >"$object.times"
cpu=$(tail -n 1 "$object.times" | awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/)
  printf "%.2f\t%.2f", u[1] * 60 + u[2], s[1] * 60 + s[2] }')
rm -f "$object.times"
printf '%s\t%s\n' "$cpu" "$object" >>"${0%/*}/compiles.log"
exit $status
LAUNCHER
chmod +x "$work/launcher.sh"

# The configuration `make play` and `make test` use, under Ninja.
configure=(cmake -G Ninja -S "$work/src" -B "$work/src/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_CXX_COMPILER_LAUNCHER="$work/launcher.sh")
bench_step "configure" "${configure[@]}"
bench_step "the game alone" cmake --build "$work/src/build" --target cellbound
bench_step "tests and benchmarks too" cmake --build "$work/src/build"

echo "The ten costliest translation units (CPU time of the compiler, both builds):"
build=$work/src/build
awk -F'\t' '{ printf "%.1f\t%s\n", $1 + $2, $3 }' "$work/compiles.log" | sort -rn | head -n 10 |
  while IFS=$'\t' read -r seconds object; do
    source=${object%.o}
    what=${source#CMakeFiles/}
    # A unity batch: the files it includes.
    if [[ $source == */Unity/unity_* ]] && [ -f "$build/$source" ]; then
      what="$what: $(sed -nE 's#^\#include "[^"]*/(src|tests|bench|fuzz)/(.*)\.cpp"$#\2#p' \
        "$build/$source" | sed -E 's#^.*/##' | paste -sd' ')"
    fi
    printf '%7.1f s  %s\n' "$seconds" "$what" | cut -c1-150
  done
