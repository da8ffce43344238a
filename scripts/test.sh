#!/usr/bin/env bash
# Installs what is missing, builds Morvanne and runs every test through ctest.
#   scripts/test.sh             plain build in build/
#   scripts/test.sh --sanitize  AddressSanitizer and UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --long      also the long runs (ctest label "long"), with either build
set -euo pipefail
cd "$(dirname "$0")/.."

SANITIZE=0
LONG=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) SANITIZE=1 ;;
    --long) LONG=1 ;;
    *) echo "usage: scripts/test.sh [--sanitize] [--long]" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh

OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${CI:-}" = "true" ]; then
  OPTIONS+=(-DMORVANNE_WERROR=ON)
fi
if [ "$SANITIZE" = 1 ]; then
  BUILD_DIR=${BUILD_DIR:-build-asan}
  OPTIONS+=(-DMORVANNE_SANITIZE=ON -DMORVANNE_BUILD_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Leaks inside the system's own libraries (fonts, X, Qt's plugin loading) are not ours.
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
else
  BUILD_DIR=${BUILD_DIR:-build}
fi

cmake -S . -B "$BUILD_DIR" "${OPTIONS[@]}"
cmake --build "$BUILD_DIR" -j "$(nproc)"
cd "$BUILD_DIR"
if [ "$LONG" = 1 ]; then
  ctest --output-on-failure -j "$(nproc)"
else
  ctest --output-on-failure -j "$(nproc)" -LE long
fi
