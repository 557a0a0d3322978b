#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Drahtolin need, and
# those named as arguments; runs apt-get only when something is missing, so a prepared
# machine starts at once.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev qt6-translations-l10n qt6-wayland
  fonts-wine fonts-dejavu-core
  xvfb xauth locales
  libexpat1-dev libpng-dev librsvg2-bin
  xdotool openbox x11-utils
  cmark-gfm bash-completion clang-format
  at-spi2-core python3-pyatspi dbus-x11
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installiere fehlende Pakete: ${missing[*]}" >&2
# Other installations may hold the package lock; wait for them instead of failing.
lock=(-o DPkg::Lock::Timeout=900)
"${sudo_cmd[@]}" apt-get "${lock[@]}" update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y \
  --no-install-recommends "${missing[@]}"
