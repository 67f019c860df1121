#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks, the screenshots (Xvfb and a
# CJK font) and the demo news world need.
# Idempotent and non-interactive; run as root (or through sudo) on Debian 12.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  qt6-base-dev qt6-webengine-dev libgl-dev libqt6svg6
  libcurl4-openssl-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libxml2-dev
  python3 curl ca-certificates
  xvfb xauth fonts-noto-cjk
  desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
