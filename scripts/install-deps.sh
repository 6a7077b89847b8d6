#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# when any is missing. Run as root on Debian 12. LibreOffice Writer and Calc
# come with their windows: the clerk sees every document the program writes
# (the tests run them headless).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev zlib1g-dev libzip-dev
  libreoffice-calc libreoffice-writer libreoffice-l10n-ro xdg-utils fonts-crosextra-carlito
  sqlite3 poppler-utils fonts-liberation fonts-dejavu-core
  chromium fonts-urw-base35
  libsodium-dev openssl libssl-dev libcurl4-openssl-dev
  xvfb openbox libxcb1-dev libxcb-xtest0-dev
  jq
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
