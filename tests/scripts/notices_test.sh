#!/usr/bin/env bash
# The notices check passes on notices just written from a set of copyright files and catches
# each way they can part: a package's newer notice, a line lost, a part missing, a package not
# installed that the build needs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script="$here/../../scripts/notices.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DOC_ROOT="$work/doc" NOTICES="$work/THIRD-PARTY-NOTICES"

fail() {
  echo "$*" >&2
  exit 1
}
# Copyright files with what real ones hold: blank lines, " ." lines, rules of other lengths.
for package in nlohmann-json3-dev libfmt-dev mingw-w64-x86-64-dev; do
  mkdir -p "$DOC_ROOT/$package"
  printf 'Format: copyright-format/1.0\nUpstream-Name: %s\n\nFiles: *\nCopyright: 2020 someone\nLicense: Expat\n ====\n .\n The notice.\n\n==========\nLast line of %s\n' \
    "$package" "$package" >"$DOC_ROOT/$package/copyright"
done

"$script" write >/dev/null
"$script" check >/dev/null || fail "notices just written fail the check"
"$script" check libfmt-dev >/dev/null || fail "a named package just written fails the check"

# expect_caught WHAT PACKAGE...: the check fails, and names the package.
expect_caught() {
  local what=$1 output
  shift
  if output=$("$script" check "$@" 2>&1); then fail "not caught: $what"; fi
  [[ "$output" == *"${!#}"* ]] || fail "caught, but without naming ${!#}: $what: $output"
}

cp "$NOTICES" "$work/written"
sed -i 's/The notice\./The newer notice./' "$DOC_ROOT/libfmt-dev/copyright"
expect_caught "a package's notice changed since the notices were written" libfmt-dev
"$script" write >/dev/null && "$script" check >/dev/null || fail "writing again does not mend it"

grep -v '^Last line of nlohmann-json3-dev$' "$NOTICES" >"$work/cut" && cp "$work/cut" "$NOTICES"
expect_caught "a notice's last line lost" nlohmann-json3-dev

"$script" write >/dev/null
sed -i '/^mingw-w64-x86-64-dev: /,$d' "$NOTICES"
expect_caught "a package's part missing" mingw-w64-x86-64-dev

"$script" write >/dev/null
rm -r "$DOC_ROOT/mingw-w64-x86-64-dev"
"$script" check >/dev/null || fail "a package that is not installed is not skipped"
expect_caught "a package the build needs is not installed" mingw-w64-x86-64-dev
echo "The notices check catches every planted difference."
