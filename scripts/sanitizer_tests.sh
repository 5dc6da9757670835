#!/usr/bin/env bash
# Builds the tests with the address and undefined-behaviour sanitizers into build-sanitize and
# runs every one of them there; a sanitizer report fails the test that made it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# Set before the build too, which runs the tests to list them. Leaks are not checked: Qt keeps
# caches and singletons of its own (fonts, the platform plugin, the event dispatcher) until the
# process ends and never frees some of them, which would be reported against every window test.
export ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

BUILD_DIR=$here/build-sanitize CMAKE_OPTIONS=-DTAMREX_SANITIZE=ON BUILD_TARGETS="core_tests ui_tests" \
  source "$here/scripts/setup.sh"
cd "$here/build-sanitize"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
