#!/bin/sh
# Pictures of the main window's pages in Polish and English, for checking the
# layout by eye. Usage: scripts/screenshots.sh [build-dir] [out-dir]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=${2:-${TMPDIR:-/tmp}/velor-screenshots}
cmake --build "$build" --target test_ui_main >/dev/null
mkdir -p "$out"
run() { VELOR_SCREENSHOT_DIR="$out" "$build/tests/test_ui_main" --gtest_filter='Screenshots.*'; }
if [ -n "${DISPLAY:-}" ]; then
    run
elif command -v xvfb-run >/dev/null 2>&1; then
    VELOR_SCREENSHOT_DIR="$out" xvfb-run -a "$build/tests/test_ui_main" --gtest_filter='Screenshots.*'
else
    QT_QPA_PLATFORM=offscreen run
fi
echo "Pictures in $out"
