#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELOR_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
exec bash scripts/demo.sh "$build" "$@"
