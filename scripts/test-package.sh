#!/usr/bin/env bash
# Builds the Debian package twice and compares the two .deb files byte for byte: the second
# build starts from an empty build folder, later, in a time zone 14 hours ahead and with another
# umask, so that nothing of the build's moment or place can hide in the package.
#   scripts/test-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
kept=$(mktemp -d)
trap 'rm -rf "$kept"' EXIT

echo "Reproducibility: the first build of the package..."
make --no-print-directory package
deb=$(ls build-package/cellbound_*_amd64.deb)
cp "$deb" "$kept/first.deb"

echo "Reproducibility: the second build, from scratch, in another time zone and umask..."
rm -rf build-package
(umask 0002 && TZ=XXX-14 make --no-print-directory package)

if cmp "$kept/first.deb" "$deb"; then
  echo "Reproducible: the two builds of $(basename "$deb") are the same to the byte" \
    "($(sha256sum "$deb" | cut -c1-16)...)."
  exit 0
fi
echo "The two builds differ. What differs:" >&2
diff <(ar tv "$kept/first.deb") <(ar tv "$deb") >&2 || true
for part in --info --contents; do
  diff <(dpkg-deb "$part" "$kept/first.deb") <(dpkg-deb "$part" "$deb") >&2 || true
done
mkdir "$kept/first" "$kept/second"
dpkg-deb -x "$kept/first.deb" "$kept/first"
dpkg-deb -x "$deb" "$kept/second"
diff -r "$kept/first" "$kept/second" >&2 || true
exit 1
