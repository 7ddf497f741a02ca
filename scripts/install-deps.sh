#!/usr/bin/env bash
# Installs the Debian packages the dashboard builds, tests and runs with. Only missing packages are
# installed; nothing asks a question.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-httpserver-dev qt6-websockets-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
  qt6-multimedia-dev qt6-pdf-dev qt6-webengine-dev qt6-webchannel-dev qt6-l10n-tools qt6-translations-l10n libqt6svg6 libgl-dev qt6-image-formats-plugins
  libjpeg62-turbo-dev libpng-dev fonts-noto-color-emoji libqt6sql6-sqlite libminizip-dev
  # The PDF viewer prints through Qt's print dialog, which lists the system's printers through CUPS.
  libqt6printsupport6 libcups2
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  qcoro-qt6-dev nlohmann-json3-dev qtkeychain-qt6-dev libzxing-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-16 libclang-rt-16-dev clang-format-14 lld
  # The symbolizer of clang 16's own release: its sanitizer runtime asks for no other, and without
  # function names in the reports the suppressions of scripts/sanitizers/ match nothing.
  llvm-16
  xvfb xauth fonts-dejavu-core
  xdotool imagemagick x11-apps # bench/conversation_memory.sh drives and pictures the dashboard under Xvfb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
