#!/usr/bin/env bash
# Checks a built Debian package of the game: its fields, lintian (no errors; warnings are
# shown), and the game installed into a throwaway root with dpkg -x: the manual page, the
# version, and a short session that saves a game.
#   scripts/check-package.sh build-package/cellbound_1.0.0_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
version=$(dpkg-deb --field "$deb" Version)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Architecture Section Installed-Size Depends

if command -v lintian >/dev/null 2>&1; then
  # Overridden tags are shown too (O:); only errors fail the check.
  status=0
  report=$(lintian --display-info --show-overrides "$deb" 2>/dev/null) || status=$?
  if [ "$status" -ne 0 ] && ! grep -q '^[EO]:' <<<"$report"; then
    echo "lintian could not check $deb (status $status)" >&2
    exit 1
  fi
  echo "lintian:"
  sed 's/^/  /' <<<"${report:-(nothing to report)}"
  if grep -q '^E:' <<<"$report"; then
    echo "lintian found errors in $deb" >&2
    exit 1
  fi
else
  echo "lintian is not installed: scripts/setup.sh package installs it." >&2
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}
game=$root/usr/bin/cellbound
[ -x "$game" ] || fail "usr/bin/cellbound is missing"
for file in usr/share/man/man6/cellbound.6.gz usr/share/doc/cellbound/README.md \
  usr/share/doc/cellbound/copyright usr/share/doc/cellbound/changelog.gz; do
  [ -f "$root/$file" ] || fail "$file is missing"
done
warnings=$(man --warnings -E UTF-8 -l "$root/usr/share/man/man6/cellbound.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
[ "$("$game" --version)" = "cellbound $version" ] || fail "--version does not print $version"
# A short session in a working directory of its own: a name, the Cell, a look around, a save.
mkdir "$root/play"
screens=$(cd "$root/play" && printf 'Ann\n\nl\n\no\ns\nfirst\n\nq\ny\n' | "$game" --seed 5)
grep -q "Current game has been saved as 'first'." <<<"$screens" || fail "the session did not save"
[ -f "$root/play/Saved games/first.sav" ] || fail "no saved game in the working directory"
[ "$failed" -eq 0 ] && echo "Installed into a throwaway root: the game runs, saves, and shows its manual page."
exit "$failed"
