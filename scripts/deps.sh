#!/usr/bin/env bash
# Installs the Debian packages Morvanne needs to build, test and run.
# Only what is missing is installed; apt-get update runs once, before the first install.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev sqlite3
  libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick openbox
  fonts-dejavu-core fonts-liberation2 fontconfig
  xdg-utils desktop-file-utils appstream
  clang-14 clang-format-14 libclang-rt-14-dev time
  libcli11-dev
  at-spi2-core python3-pyatspi dbus
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
