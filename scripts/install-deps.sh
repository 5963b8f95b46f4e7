#!/usr/bin/env bash
# Installs from Debian's packages everything KORU needs to build, test and run.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config gettext
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools
  libqt6svg6 qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libhidapi-dev libudev-dev libcurl4-openssl-dev libssl-dev libarchive-dev nlohmann-json3-dev libsimdjson-dev
  libjpeg-dev zlib1g-dev libmp3lame-dev libxlsxwriter-dev libzip-dev
  libxcb1-dev libxcb-xtest0-dev xvfb openbox xdotool
  libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev
  iproute2 util-linux poppler-utils
  # A real office suite reads back the spreadsheets and documents KORU writes.
  libreoffice-calc-nogui libreoffice-writer-nogui
  python3
  # The scheduler's tests run in named time zones (Europe/Berlin, America/Sao_Paulo).
  tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
