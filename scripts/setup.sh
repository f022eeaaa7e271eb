#!/usr/bin/env bash
# Installs what building and testing cellbound needs, from Debian's packages, when it is missing.
set -euo pipefail

packages=(cmake g++ make libfmt-dev nlohmann-json3-dev googletest libgtest-dev libgmock-dev
          libbenchmark-dev)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if command -v apt-get >/dev/null 2>&1; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Please install as root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" </dev/null
else
  echo "apt-get is not available. Please install: cmake, a C++20 compiler (g++ 12), fmt," >&2
  echo "nlohmann-json, GoogleTest and Google Benchmark, then run make again." >&2
  exit 1
fi
