#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the program with the
# bundled simulator. Without a display it runs the command-line demo instead.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
build=build-release
source scripts/compiler-cache.sh
cmake -S . -B "$build" -G Ninja "${cache_launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DVELOR_TESTS=OFF -DVELOR_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/velor" --demo "$@"
fi
echo "No display found (DISPLAY is not set): running the command-line demo instead."
exec bash scripts/demo.sh "$build"
