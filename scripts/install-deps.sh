#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Idempotent: does nothing (and prints nothing) when everything is present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev tzdata
    libqt6svg6 qt6-qpa-plugins
    xvfb xauth xdotool libxcb1-dev libgl-dev fonts-dejavu-core
    clang libclang-rt-14-dev clang-format
    dpkg-dev desktop-file-utils appstream gzip ccache qt6-translations-l10n poppler-utils lintian
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
