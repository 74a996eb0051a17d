#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named as arguments;
# quick when all are there. The desktop-file and AppStream validators check the installed
# desktop entry and metainfo; openbox and xprop give the benchmark script's X11 display a
# window manager (its test runs the script).
set -euo pipefail
pkgs=(g++ cmake ninja-build qt6-base-dev libqt6sql6-sqlite qt6-webengine-dev qt6-svg-dev libfontconfig-dev
      libxlsxwriter-dev libtiff-dev mdbtools-dev fonts-liberation2 poppler-utils xvfb xauth
      libgl-dev pkg-config unzip sqlite3 desktop-file-utils appstream openbox x11-utils "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
