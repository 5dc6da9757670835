#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the same tests once more under the
# address and undefined-behaviour sanitizers, in a build of their own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/scripts/setup.sh"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
bash "$here/scripts/sanitizer_tests.sh"
