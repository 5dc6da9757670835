#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder (default ~/Tamrex; an existing
# folder only gets the installation files it lacks) and starts the program in it.
#     bash run.sh [program folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Only the program and its report printer: the tests and benchmarks are test.sh's.
BUILD_TARGETS=${BUILD_TARGETS:-"tamrex reportf"}
source "$here/scripts/setup.sh"
folder=${1:-$HOME/Tamrex}
bash "$here/scripts/install_folder.sh" "$folder"
cd "$folder"
exec "$BUILD_DIR/tamrex"
