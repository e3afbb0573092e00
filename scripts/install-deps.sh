#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail
packages=(g++ cmake ninja-build make qt6-base-dev libjpeg62-turbo-dev libxlsxwriter-dev libzip-dev
          libfreexl-dev libgtest-dev libbenchmark-dev fonts-liberation fonts-dejavu-core python3-openpyxl
          poppler-utils xvfb unrtf qt6-translations-l10n hp2xx libeigen3-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
