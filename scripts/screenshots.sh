#!/bin/sh
# Pictures of the main window's pages in Polish and English, for checking the
# layout by eye. Usage: scripts/screenshots.sh [build-dir] [out-dir]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-${TMPDIR:-/tmp}/velor-screenshots}
cmake --build "$build" --target velor_screenshots >/dev/null
mkdir -p "$out"
run() { VELOR_SCREENSHOT_DIR="$out" "$build/tools/screenshots/velor_screenshots" --gtest_filter='Screenshots.*'; }
if [ -n "${DISPLAY:-}" ]; then
    run
elif command -v xvfb-run >/dev/null 2>&1; then
    VELOR_SCREENSHOT_DIR="$out" xvfb-run -a "$build/tools/screenshots/velor_screenshots" --gtest_filter='Screenshots.*'
else
    QT_QPA_PLATFORM=offscreen run
fi
echo "Pictures in $out"
