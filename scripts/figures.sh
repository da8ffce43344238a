#!/usr/bin/env bash
# The program's figures, measured on this machine:
#   - start-up, launch to main window, on a real X server (Xvfb), median of 10 starts
#   - peak memory of a whole game: the real main window with the computer on every seat
#     (the QtTest ui_partie_complete_test, one seed), and the headless engine (the
#     engine_tests endurance test, one game); each beside the same binary running no test
#   - CPU while the game waits for the user (trump dialog open), over 10 seconds
#   - deals per second of the engine (Google Benchmark, BM_Donnes)
# Installs what it needs, builds BUILD_DIR (build/ by default) if needed. The game runs
# from a copy of its folder, with throw-away settings, so nothing of the user's changes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
STARTS=${STARTS:-10}

bash scripts/deps.sh
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$BUILD_DIR" -j 2 --target morvanne ui_partie_complete_test engine_tests engine_bench > /dev/null
BIN=$PWD/$BUILD_DIR/bin

travail=$(mktemp -d)
xvfb_pid=""
jeu_pid=""
nettoyer() {
  [ -n "$jeu_pid" ] && kill "$jeu_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$travail"
}
trap nettoyer EXIT

# A copy of the program folder: each run rewrites texts.dat beside the executable.
programme=$travail/programme
mkdir -p "$programme"
cp "$BIN/morvanne" "$BIN/texts.dat" "$programme/"
[ -f "$BIN/help.htm" ] && cp "$BIN/help.htm" "$programme/"
export HOME=$travail XDG_CONFIG_HOME=$travail/config XDG_RUNTIME_DIR=$travail
chmod 700 "$travail"

# A display of our own.
ecran=99
while [ -e "/tmp/.X$ecran-lock" ] || [ -e "/tmp/.X11-unix/X$ecran" ]; do ecran=$((ecran + 1)); done
Xvfb ":$ecran" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$ecran"
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo > /dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }

mediane() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
kio_en_mio() { awk '{ printf "%.1f", $1 / 1024 }'; }

echo "Morvanne figures, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), Debian $(cat /etc/debian_version), $(free -m | awk '/^Mem:/ { print $2 }') MB"
echo

# --- Start-up -----------------------------------------------------------------------
# Launch to main window: the wall time from launching until the program says its main
# window is shown, and the program's own figure (from the start of main, so without
# loading the executable and its libraries). The whole run adds the 300 ms the seam waits
# before closing, and the closing itself.
imprime=()
fenetre=()
total=()
for i in $(seq "$STARTS"); do
  journal=$travail/demarrage-$i.txt
  debut=$(date +%s%N)
  { MORVANNE_SMOKE_TEST=1 /usr/bin/time -f "total %e" timeout 60 "$programme/morvanne" 2>&1 > /dev/null; } |
    while IFS= read -r ligne; do
      case $ligne in
        *"main window shown"*) echo "$(date +%s%N) $ligne" ;;
        *) echo "$ligne" ;;
      esac
    done > "$journal"
  ligne=$(grep "main window shown" "$journal" || true)
  [ -n "$ligne" ] || { cat "$journal" >&2; echo "start $i: no main window" >&2; exit 1; }
  fenetre+=("$(( ($(echo "$ligne" | awk '{ print $1 }') - debut) / 1000000 ))")
  imprime+=("$(echo "$ligne" | sed 's/.*shown \([0-9]*\) ms.*/\1/')")
  total+=("$(awk '/^total/ { printf "%d", $2 * 1000 }' "$journal")")
done
echo "start-up, median of $STARTS starts under Xvfb:"
echo "  launch to main window (wall):        $(printf '%s\n' "${fenetre[@]}" | mediane) ms   (all: ${fenetre[*]})"
echo "  main() to main window (printed):      $(printf '%s\n' "${imprime[@]}" | mediane) ms   (all: ${imprime[*]})"
echo "  whole run incl. 300 ms wait and close: $(printf '%s\n' "${total[@]}" | mediane) ms"
echo

# --- Peak memory --------------------------------------------------------------------
pic() {  # maximum resident set size, in KiB, of a command that must succeed
  local rapport
  rapport=$(/usr/bin/time -v "$@" 2>&1 > /dev/null || true)
  echo "$rapport" | grep -q "Exit status: 0" || { echo "$rapport" >&2; echo "failed: $*" >&2; exit 1; }
  echo "$rapport" | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
}
ui_partie=$(QT_QPA_PLATFORM=offscreen pic "$BIN/ui_partie_complete_test" "partieJusquAuBout:seed 3")
ui_rien=$(QT_QPA_PLATFORM=offscreen pic "$BIN/ui_partie_complete_test" -functions)
moteur_partie=$(MORVANNE_SOAK_GAMES=1 pic "$BIN/engine_tests" --gtest_filter=Endurance.SeededGamesKeepTheirInvariants)
moteur_rien=$(pic "$BIN/engine_tests" --gtest_filter=Aucun.Test)
echo "peak memory (maximum resident set size):"
echo "  whole game through the real main window, computer on every seat (ui_partie_complete_test, seed 3, offscreen): $(echo "$ui_partie" | kio_en_mio) MiB (the binary running no test: $(echo "$ui_rien" | kio_en_mio) MiB)"
echo "  whole game in the headless engine (engine_tests Endurance, 1 game): $(echo "$moteur_partie" | kio_en_mio) MiB (no test: $(echo "$moteur_rien" | kio_en_mio) MiB)"
echo

# --- CPU while waiting for the user -------------------------------------------------
journal=$travail/attente.txt
MORVANNE_SMOKE_TEST=wait "$programme/morvanne" > /dev/null 2> "$journal" &
jeu_pid=$!
for _ in $(seq 300); do grep -q "trump dialog shown" "$journal" && break; sleep 0.1; done
grep -q "trump dialog shown" "$journal" || { cat "$journal" >&2; echo "the trump dialog never showed" >&2; exit 1; }
grep -q "main window shown" "$journal" || { cat "$journal" >&2; echo "no main window" >&2; exit 1; }
sleep 1  # let the first paints pass
tic=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$jeu_pid/stat"; }
avant=$(cpu)
sleep 10
apres=$(cpu)
kill "$jeu_pid"
wait "$jeu_pid" 2> /dev/null || true
jeu_pid=""
echo "CPU while waiting for the user (trump dialog open, Xvfb), over 10 s: $(awk -v d=$((apres - avant)) -v t="$tic" 'BEGIN { printf "%.2f", 100 * d / t / 10 }')% of one core ($((apres - avant)) ticks of 1/$tic s)"
echo

# --- Deals per second ---------------------------------------------------------------
json=$("$BIN/engine_bench" --benchmark_filter='^BM_Donnes$' --benchmark_format=json 2> /dev/null)
donnes=$(echo "$json" | awk -F: '/"deals_per_second"/ { gsub(/[ ,]/, "", $2); printf "%.0f", $2 }')
echo "engine: $donnes deals per second (engine_bench BM_Donnes, one core)"
