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

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
