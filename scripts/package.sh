#!/usr/bin/env bash
# Builds the Debian package of velor, velor-cli and zk400-sim from a Release build
# and prints the package's path. Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${1:-build-package}
source scripts/compiler-cache.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELOR_TESTS=OFF -DVELOR_BENCH=OFF \
    "${cache_launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
(cd "$build" && rm -f ./*.deb && cpack -G DEB >/dev/null)
ls "$PWD/$build"/*.deb
