#!/usr/bin/env bash
# THIRD-PARTY-NOTICES carries, word for word, the Debian copyright files of the packages whose
# code the game's programs hold. This writes it from the build machine's files, or checks it
# against them, so that a newer package's notice cannot go out stale.
#   scripts/notices.sh check [PACKAGE...]   each named package's part must match its installed
#                                           copyright file; without names, every installed one's
#   scripts/notices.sh write                writes THIRD-PARTY-NOTICES anew (all installed)
# NOTICES=path and DOC_ROOT=folder (default /usr/share/doc) point elsewhere, for the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
notices=${NOTICES:-THIRD-PARTY-NOTICES}
doc_root=${DOC_ROOT:-/usr/share/doc}

# The packages, in the file's order, and what the game takes from each.
packages=(nlohmann-json3-dev libfmt-dev mingw-w64-x86-64-dev)
declare -A takes=(
  [nlohmann-json3-dev]="nlohmann-json, compiled into the game on every system"
  [libfmt-dev]="fmt, compiled into cellbound.exe and the browser version; the Linux builds link the system's libfmt"
  [mingw-w64-x86-64-dev]="mingw-w64's runtime and winpthreads, linked into cellbound.exe"
)
rule=$(printf '=%.0s' {1..78})

# A part's title names where Debian keeps the text, wherever this run read it from.
title() { echo "$1: /usr/share/doc/$1/copyright"; }

# The text of one package's part of the notices, as written: the lines between its heading and
# the next rule (or the end), without the blank line that closes the part.
part_of() {
  awk -v title="$(title "$1")" -v rule="$rule" '
    found && $0 == rule { exit }
    found { if (started || $0 != "") { lines[++n] = $0; started = 1 } }
    previous == title && $0 == rule { found = 1 }
    { previous = $0 }
    END { while (n > 0 && lines[n] == "") n--; for (i = 1; i <= n; i++) print lines[i] }
  ' "$notices"
}

installed() { [ -f "$doc_root/$1/copyright" ]; }

write() {
  for package in "${packages[@]}"; do
    installed "$package" || { echo "$doc_root/$package/copyright is missing" >&2; exit 1; }
  done
  {
    cat <<'EOF'
Third-party notices of cellbound

cellbound itself is under the MIT License (see LICENSE). Its programs also hold
code of others, whose licences ask that their notices go with the programs:

EOF
    for package in "${packages[@]}"; do echo "- ${takes[$package]}"; done
    cat <<'EOF'

cellbound.exe also holds GCC's C++ and support libraries, under the GNU GPL
version 3 with the GCC Runtime Library Exception, which asks nothing of the
programs built with them.

Each notice follows exactly as Debian 12 ships it with the package the game is
built from.
EOF
    for package in "${packages[@]}"; do
      printf '\n'
      printf '%s\n%s\n%s\n' "$rule" "$(title "$package")" "$rule"
      printf '\n'
      cat "$doc_root/$package/copyright"
    done
  } >"$notices"
  echo "Wrote $notices"
}

check() {
  local wanted=("$@") failed=0 checked=()
  if [ ${#wanted[@]} -eq 0 ]; then
    for package in "${packages[@]}"; do installed "$package" && wanted+=("$package"); done
  fi
  for package in "${wanted[@]}"; do
    if ! installed "$package"; then
      echo "$doc_root/$package/copyright is missing: install $package" >&2
      failed=1
    elif ! grep -qxF "$(title "$package")" "$notices"; then
      echo "$notices has no part for $package" >&2
      failed=1
    elif ! cmp -s <(part_of "$package") "$doc_root/$package/copyright"; then
      echo "$notices differs from $doc_root/$package/copyright:" >&2
      diff <(part_of "$package") "$doc_root/$package/copyright" | head -20 >&2
      failed=1
    else
      checked+=("$package")
    fi
  done
  [ "$failed" -eq 0 ] || { echo "scripts/notices.sh write brings $notices up to date" >&2; exit 1; }
  echo "$notices matches the copyright files of: ${checked[*]:-(none installed)}"
}

case "${1:-}" in
  write) write ;;
  check) shift; check "$@" ;;
  *)
    echo "Usage: $0 check [PACKAGE...] | write" >&2
    exit 2
    ;;
esac
