#!/usr/bin/env bash
# Runs lecteur_ecran.py in a session bus of its own, where the accessibility bus starts on
# demand. Skips (77) only when the machine has no AT-SPI stack to read the window with; on
# CI a missing piece is a failure, never a skip.
# Usage: lecteur_ecran.sh PATH/TO/morvanne
set -uo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
jeu=${1:?usage: lecteur_ecran.sh PATH/TO/morvanne}

manque=()
for outil in dbus-run-session Xvfb xdotool; do
  command -v "$outil" > /dev/null 2>&1 || manque+=("$outil")
done
[ -x /usr/libexec/at-spi-bus-launcher ] || manque+=("at-spi2-core (/usr/libexec/at-spi-bus-launcher)")
/usr/bin/python3 -c 'import pyatspi' > /dev/null 2>&1 || manque+=("python3-pyatspi")
if [ ${#manque[@]} -gt 0 ]; then
  echo "no AT-SPI stack here, missing: ${manque[*]} (scripts/deps.sh installs them)"
  if [ "${CI:-}" = "true" ]; then exit 1; fi
  exit 77
fi

# The session bus activates org.a11y.Bus (at-spi-bus-launcher) when the game or the
# script first asks for it. Bounded as a whole, whatever hangs.
exec timeout --kill-after=10 190 dbus-run-session -- /usr/bin/python3 "$ici/lecteur_ecran.py" "$jeu"
