#!/usr/bin/env bash
# Builds the computer players, the engine and the arena with ThreadSanitizer (no windows) and
# runs the computer players' tests, the exact solver on several threads and an arena on two
# threads from a cold start: any data race fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANNE_TSAN=ON -DMORVANNE_BUILD_UI=OFF \
  -DMORVANNE_BUILD_BENCH=OFF > build-tsan.log 2>&1 || { cat build-tsan.log; exit 1; }
cmake --build build-tsan -j "$(nproc)" --target ai_tests engine_tests morvanne-arena >> build-tsan.log 2>&1 ||
  { tail -50 build-tsan.log; exit 1; }
rm -f build-tsan.log

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build-tsan/bin/ai_tests --gtest_brief=1
# The exact solver shared out among threads with one table.
build-tsan/bin/engine_tests --gtest_brief=1 --gtest_filter='SolveurExact.*Shared*'
# A fresh folder: no catalogue, settings or caches from an earlier run.
froid=$(mktemp -d)
trap 'rm -rf "$froid"' EXIT
cp build-tsan/bin/morvanne-arena "$froid/"
(cd "$froid" && HOME="$froid" ./morvanne-arena --threads 2 --games 8 --samples 40 --trump-samples 80 --json)
echo "tsan: no data race"
