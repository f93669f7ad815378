#!/usr/bin/env bash
# Installs the Debian packages the Windows cross build, its tests under wine
# and the installer need, on top of scripts/install-deps.sh.
# Idempotent: does nothing (and prints nothing) when everything is present.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools
    wine wine64 nsis zip unzip
    dpkg-dev xz-utils ca-certificates
    fonts-dejavu-core xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
apt=($SUDO apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
