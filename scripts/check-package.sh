#!/usr/bin/env bash
# Checks a built Debian package of the game: its fields, lintian (no error, no warning, no
# override; its notes are shown), the dates of its files (SOURCE_DATE_EPOCH's, by default the
# last commit's), and the game installed into a throwaway root with dpkg -x: the manual page,
# the version and licence, and a short session that saves a game.
#   scripts/check-package.sh build-package/cellbound_1.0.0_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
version=$(dpkg-deb --field "$deb" Version)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Architecture Section Installed-Size Depends

if command -v lintian >/dev/null 2>&1; then
  # Overridden tags are shown too (O:), so that an override cannot hide a warning.
  status=0
  report=$(lintian --display-info --show-overrides "$deb" 2>/dev/null) || status=$?
  if [ "$status" -ne 0 ] && ! grep -q '^[EO]:' <<<"$report"; then
    echo "lintian could not check $deb (status $status)" >&2
    exit 1
  fi
  echo "lintian:"
  sed 's/^/  /' <<<"${report:-(nothing to report)}"
  if grep -q '^[EWO]:' <<<"$report"; then
    echo "lintian found errors, warnings or overrides in $deb" >&2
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
# Debian's games live in /usr/games.
game=$root/usr/games/cellbound
[ -x "$game" ] || fail "usr/games/cellbound is missing"
docs=usr/share/doc/cellbound
for file in usr/share/man/man6/cellbound.6.gz $docs/README.md $docs/THIRD-PARTY-NOTICES \
  $docs/copyright $docs/changelog.gz; do
  [ -f "$root/$file" ] || fail "$file is missing"
done
[ ! -e "$root/usr/share/lintian" ] || fail "the package carries a lintian override"
warnings=$(man --warnings -E UTF-8 -l "$root/usr/share/man/man6/cellbound.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
version_text=$("$game" --version)
[ "$(head -n 1 <<<"$version_text")" = "cellbound $version" ] || fail "--version does not print $version"
grep -q "^Copyright .*License: MIT\.$" <<<"$version_text" || fail "--version names no licence"

# Bug reports go by the README's section on reporting a fault.
grep -qF 'Reporting a fault of /usr/share/doc/cellbound/README.md' \
  <(dpkg-deb --field "$deb" Description | tr -s ' \n' '  ') ||
  fail "the description does not point to the README's \"Reporting a fault\""
grep -qx '## Reporting a fault' "$root/$docs/README.md" || fail "the README has no \"Reporting a fault\""

# The .deb's own members (debian-binary, control, data) have fixed modes, whatever the umask.
modes=$(ar tv "$deb" | awk '{print $1}' | sort -u)
[ "$modes" = "rw-r--r--" ] || fail "the .deb's members have the modes $modes, not rw-r--r--"

# Every file of the package and of its control part, and the manual page's date, carry the
# source's date, not the build's.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || true)}
if [ -n "$epoch" ]; then
  for part in --fsys-tarfile --ctrl-tarfile; do
    dates=$(dpkg-deb "$part" "$deb" | tar -tv --full-time --utc | awk '{print $4 "T" $5}' | sort -u)
    [ "$dates" = "$(date -u -d "@$epoch" +%FT%T)" ] ||
      fail "dpkg-deb $part: files dated $(tr '\n' ' ' <<<"$dates")rather than SOURCE_DATE_EPOCH $epoch"
  done
  ar_dates=$(TZ=UTC0 ar tv "$deb" | awk '{print $4, $5, $6, $7}' | sort -u)
  [ "$ar_dates" = "$(TZ=UTC0 date -d "@$epoch" '+%b %e %H:%M %Y' | tr -s ' ')" ] ||
    fail "the .deb's members are dated $ar_dates rather than SOURCE_DATE_EPOCH $epoch"
  zcat "$root/usr/share/man/man6/cellbound.6.gz" | grep -q "^\.TH CELLBOUND 6 $(date -u -d "@$epoch" +%F) " ||
    fail "the manual page is not dated $(date -u -d "@$epoch" +%F)"
else
  echo "No SOURCE_DATE_EPOCH and no git: the package's dates are left unchecked." >&2
fi
# A short session in a working directory of its own: a name, the Cell, a look around, a save.
mkdir "$root/play"
screens=$(cd "$root/play" && printf 'Ann\n\nl\n\no\ns\nfirst\n\nq\ny\n' | "$game" --seed 5)
grep -q "Current game has been saved as 'first'." <<<"$screens" || fail "the session did not save"
[ -f "$root/play/Saved games/first.sav" ] || fail "no saved game in the working directory"
[ "$failed" -eq 0 ] && echo "Installed into a throwaway root: the game runs, saves, and shows its manual page."
exit "$failed"
