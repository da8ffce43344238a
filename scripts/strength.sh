#!/usr/bin/env bash
# Measures the computer players' strength with morvanne-arena: one shard of the seeds per
# process, run side by side, then their results merged. Anything after the number of games
# goes to the arena, e.g.
#   scripts/strength.sh 400 --team1 expert --team2 classic
#   scripts/strength.sh 400 --seats classic,classic,expert,classic
# SHARDS (default: the number of cores) and BUILD_DIR (default: build) can be set.
set -euo pipefail
cd "$(dirname "$0")/.."

GAMES=${1:-400}
shift || true
SHARDS=${SHARDS:-$(nproc)}
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" -j 2 --target morvanne-arena > /dev/null
ARENA="$BUILD_DIR/bin/morvanne-arena"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for ((i = 0; i < SHARDS; i++)); do
  "$ARENA" --games "$GAMES" --shard "$i/$SHARDS" --json "$@" > "$results/$i.json" 2> /dev/null &
done
wait
"$ARENA" --merge "$results"/*.json
"$ARENA" --merge "$results"/*.json --json
