#!/usr/bin/env bash
# Installs the Debian packages the build, the content tools and the tests need. Runs apt-get
# through sudo when not root and only when something is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev
  libpng-dev libjpeg-dev zlib1g-dev libzip-dev libcurl4-openssl-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  espeak-ng lame sox libsox-fmt-mp3 xdg-utils
  fonts-sil-andika fonts-dejavu-core fonts-liberation python3
  xvfb libxtst-dev evilwm
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
