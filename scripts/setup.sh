#!/usr/bin/env bash
# Installs what cellbound needs from Debian's packages, when it is missing.
#   setup.sh play   the game alone: compiler, CMake, Ninja, fmt, nlohmann-json
#   setup.sh test   the game and its tests: also GoogleTest and GoogleMock
#   setup.sh fuzz   the game and the fuzz targets: clang with its libFuzzer and sanitizer runtimes
#   setup.sh all    everything, the benchmarks' Google Benchmark too (the default)
#   setup.sh package   the Debian package: also dpkg-dev, lintian and groff (make package)
#   setup.sh windows   the Windows build and its zip: mingw-w64, the game's headers, zip
#                      (make windows)
#   setup.sh wine      wine64, to run the Windows build's tests (make test-windows)
#   setup.sh web       the browser build: Debian's Emscripten (make web)
#   setup.sh test-web  also Chromium, a font with every symbol the game shows, node's npm and the
#                      tests' npm packages from their lock file (make test-web)
# Only what is named is installed, without the packages' recommends (fonts, image codecs and the
# like that nothing here uses).
set -euo pipefail

play_packages=(cmake ninja-build g++ make libfmt-dev nlohmann-json3-dev)
test_packages=(googletest libgtest-dev libgmock-dev)
bench_packages=(libbenchmark-dev)
fuzz_packages=(clang libclang-rt-14-dev llvm)  # llvm: llvm-symbolizer for readable reports
# Release: the package's tools; the cross compiler with mingw-w64's runtime (fmt and
# nlohmann-json are used header-only from the -dev packages, whose notices the zip carries), zip,
# and unzip for make test-windows to look into the zip; wine64 (about 650 MB).
package_packages=(dpkg-dev file lintian groff-base man-db)
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev libfmt-dev nlohmann-json3-dev
  cmake ninja-build make zip unzip)
wine_packages=(wine64)
# Emscripten brings node, which also runs the browser build's tests; Chromium runs the page.
# zip packs the page to publish (make dist-web), and its test unpacks it.
web_packages=(emscripten cmake ninja-build make zip)
test_web_packages=(chromium fonts-symbola unzip)
# The manual page's test renders it with groff.
test_packages+=(groff-base)

case "${1:-all}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${play_packages[@]}" "${fuzz_packages[@]}") ;;
  all) packages=("${play_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  package) packages=("${play_packages[@]}" "${package_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  wine) packages=("${wine_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  test-web)
    packages=("${play_packages[@]}" "${web_packages[@]}" "${test_web_packages[@]}")
    # npm comes with node where node is not Debian's own.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  *)
    echo "Usage: $0 [play | test | fuzz | all | package | windows | wine | web | test-web]" >&2
    exit 2
    ;;
esac

# The browser tests' npm packages, exactly as their lock file pins them.
install_web_test_packages() {
  local tests
  tests="$(dirname "$0")/../web/tests"
  if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.installed-lock.json" 2>/dev/null; then
    echo "Installing the browser tests' npm packages..."
    (cd "$tests" && npm ci --no-audit --no-fund --silent &&
      cp package-lock.json node_modules/.installed-lock.json)
  fi
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  [ "${1:-}" = test-web ] && install_web_test_packages
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if command -v apt-get >/dev/null 2>&1; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Please install as root: apt-get update && apt-get install --no-install-recommends" \
        "${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || echo "apt-get update failed: trying with the package lists there are" >&2
  if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null; then
    for package in "${missing[@]}"; do
      if ! apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: [^(]'; then
        echo "apt-get cannot find the package $package." >&2
      fi
    done
    echo "Run \`${sudo:+sudo }apt-get update\` (Debian 12's main archive in /etc/apt/sources.list)," >&2
    echo "then make again; or install by hand: apt-get install ${missing[*]}" >&2
    exit 1
  fi
else
  echo "apt-get is not available. Please install: ${missing[*]}" >&2
  echo "(or their equivalents: CMake, a C++20 compiler such as g++ 12, fmt, nlohmann-json," >&2
  echo "GoogleTest and Google Benchmark), then run make again." >&2
  exit 1
fi
[ "${1:-}" = test-web ] && install_web_test_packages
exit 0
