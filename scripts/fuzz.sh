#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (60 s by default).
# An input that breaks a target is kept in fuzz/regressions/<target>/, where the test
# suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-60}

bash scripts/deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANNE_FUZZ=ON \
  -DMORVANNE_BUILD_UI=OFF -DMORVANNE_BUILD_TESTS=OFF -DMORVANNE_BUILD_BENCH=OFF > build-fuzz.log 2>&1 ||
  { cat build-fuzz.log; exit 1; }
cmake --build build-fuzz -j "$(nproc)" --target fuzz_textes fuzz_reglages fuzz_partie >> build-fuzz.log 2>&1 ||
  { tail -50 build-fuzz.log; exit 1; }
rm -f build-fuzz.log

status=0
for cible in textes reglages partie; do
  travail="build-fuzz/corpus-$cible"
  mkdir -p "$travail"
  journal="build-fuzz/fuzz_$cible.log"
  echo "fuzz_$cible: $SECONDS_PER_TARGET s"
  if ! "build-fuzz/bin/fuzz_$cible" -max_total_time="$SECONDS_PER_TARGET" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="build-fuzz/crash-$cible-" "$travail" "fuzz/corpus/$cible" \
      > "$journal" 2>&1; then
    status=1
    tail -40 "$journal"
    mkdir -p "fuzz/regressions/$cible"
    for f in build-fuzz/crash-"$cible"-*; do
      [ -e "$f" ] && cp "$f" "fuzz/regressions/$cible/" && echo "kept $f in fuzz/regressions/$cible/"
    done
  else
    grep -E "^#[0-9]+ *DONE" "$journal" || tail -2 "$journal"
  fi
done
exit $status
