#!/bin/sh
# Installs the Debian packages the project needs, only those that are missing.
# Safe to run again: it does nothing when everything is present.
set -eu

PACKAGES="cmake make g++ pkg-config python3 \
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins \
  libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-liberation fontconfig xvfb xauth xdotool poppler-utils \
  desktop-file-utils appstream file dpkg-dev groff-base \
  clang libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing </dev/null
