#!/usr/bin/env bash
# Installs, with apt, whatever the build, the program and the tests need and
# this machine does not have yet. Safe to run again: it installs nothing that
# is already there. Runs apt-get itself as root, through sudo otherwise.
#   tools/deps.sh
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac

packages=(
  build-essential cmake ninja-build pkgconf ccache
  qt6-base-dev libsdl2-dev libfontconfig-dev
  fonts-liberation2 fonts-urw-base35 fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick
  faketime pulseaudio pulseaudio-utils sox
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils appstream dpkg-dev file lintian
  poppler-utils
  libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
  libqt6sql6-psql libpq-dev postgresql
  libarchive-dev espeak-ng
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps.sh: run as root or install sudo" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
