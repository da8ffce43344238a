#!/usr/bin/env bash
# Builds the Debian package, installs it with dpkg, starts the installed game offscreen until its
# main window is up (then it closes itself through its usual closing sequence), checks
# that a user who cannot write the program folder gets one warning and an untouched
# texts.dat, then removes the package. Run as root (or with sudo) after scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

bash scripts/deps.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target morvanne morvanne-arena
(cd "$BUILD_DIR" && rm -f morvanne_*.deb && cpack -G DEB > /dev/null)
paquet=$(ls "$PWD/$BUILD_DIR"/morvanne_*.deb)
echo "package: $paquet"

export DEBIAN_FRONTEND=noninteractive
# dpkg installs it; apt-get only steps in for a dependency that is not there yet.
$SUDO dpkg -i "$paquet" > /dev/null || $SUDO apt-get install -f -y -q > /dev/null
dpkg -s morvanne | grep -q "^Status: install ok installed"
trap '$SUDO dpkg -r morvanne > /dev/null || true' EXIT

desktop-file-validate /usr/share/applications/org.morvanne.Morvanne.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.morvanne.Morvanne.metainfo.xml > /dev/null

essai=$(mktemp -d)
chmod 755 "$essai"
run() {
  env HOME="$essai" XDG_CONFIG_HOME="$essai/config" XDG_RUNTIME_DIR="$essai" QT_QPA_PLATFORM=offscreen \
    MORVANNE_SMOKE_TEST=1 timeout 60 "$@"
}

# The installed game reaches its main window and quits cleanly.
sortie=$(run morvanne 2>&1) || { echo "$sortie"; echo "the installed game did not quit cleanly"; exit 1; }
echo "$sortie" | grep "main window shown" || { echo "$sortie"; echo "no main window"; exit 1; }

# A user who cannot write the program folder: one warning, texts.dat untouched.
if [ "$(id -u)" -eq 0 ] && id nobody > /dev/null 2>&1; then
  chown nobody "$essai"
  avant=$(sha256sum /usr/lib/morvanne/texts.dat)
  sortie=$(run runuser -u nobody -- env HOME="$essai" morvanne 2>&1) || { echo "$sortie"; exit 1; }
  [ "$(sha256sum /usr/lib/morvanne/texts.dat)" = "$avant" ] || { echo "texts.dat was changed"; exit 1; }
  avertissements=$(echo "$sortie" | grep -c "texts.dat" || true)
  [ "$avertissements" -eq 1 ] || { echo "$sortie"; echo "expected one warning about texts.dat"; exit 1; }
  echo "read-only program folder: one warning, texts.dat untouched"
fi
rm -rf "$essai"

# The arena is installed beside the game and plays.
morvanne-arena --team1 classic --team2 random --games 2 --json | grep -q '"games": 2,' ||
  { echo "the installed arena did not play"; exit 1; }
echo "arena installed and playing"
echo "package check passed"
