#!/usr/bin/env bash
# Installs what is missing, builds Morvanne in build/ and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "morvanne needs a desktop, and neither DISPLAY nor WAYLAND_DISPLAY is set; without one, run it on a virtual screen: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi

bash scripts/deps.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)"
exec "$BUILD_DIR/bin/morvanne"
