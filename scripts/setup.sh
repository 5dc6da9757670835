#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, then configures and builds.
# Sourced by run.sh, test.sh and sanitizer_tests.sh; BUILD_DIR is where the build goes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$here/build}

packages=(build-essential cmake pkg-config qt6-base-dev libzip-dev zlib1g-dev libxlsxwriter-dev
          libgtest-dev libgmock-dev libbenchmark-dev xdg-utils fonts-dejavu-core
          qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
fi

# CMAKE_OPTIONS adds configure options, BUILD_TARGETS limits what is built (default: everything).
read -r -a options <<< "${CMAKE_OPTIONS:-}"
read -r -a targets <<< "${BUILD_TARGETS:-all}"
cmake -S "$here" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${targets[@]}"
