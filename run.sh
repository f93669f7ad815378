#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the program with the
# bundled simulator. Without a display it runs the command-line demo instead.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
build=build-release
VELOR_RELEASE_DIR=$build bash scripts/release-build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/velor" --demo "$@"
fi
echo "No display found (DISPLAY is not set): running the command-line demo instead."
exec bash scripts/demo.sh "$build"
