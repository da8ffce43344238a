#!/usr/bin/env bash
# Installs what is missing, builds Morvanne in build/ and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

BUILD_DIR=${BUILD_DIR:-build}
EXTRA=()
if [ "${CI:-}" = "true" ]; then
  EXTRA+=(-DMORVANNE_WERROR=ON)
fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${EXTRA[@]}"
cmake --build "$BUILD_DIR" -j "$(nproc)"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
