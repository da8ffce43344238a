#!/usr/bin/env bash
# Formats every tracked C++ source with the tree's .clang-format.
#   scripts/format.sh          rewrites the files
#   scripts/format.sh --check  changes nothing; fails and lists what is not formatted
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$FORMAT" ]; then
  echo "clang-format is not installed (scripts/deps.sh installs it)" >&2
  exit 2
fi
mapfile -t FILES < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  "$FORMAT" --dry-run --Werror "${FILES[@]}"
  echo "format: ${#FILES[@]} files checked"
else
  "$FORMAT" -i "${FILES[@]}"
fi
