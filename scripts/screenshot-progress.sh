#!/usr/bin/env bash
# Pictures of the progress window, normal and debug mode, for a look by eye (not
# committed). Usage: scripts/screenshot-progress.sh [build-dir] [output-dir]
# Uses a virtual X server when xvfb-run exists, the offscreen platform otherwise.
set -euo pipefail
build=${1:-build}
out=${2:-screenshots}
mkdir -p "$out"
export VELOR_SCREENSHOT_DIR LSAN_OPTIONS
LSAN_OPTIONS=suppressions=$(realpath "$(dirname "$0")/../tests/lsan.supp"):print_suppressions=0
VELOR_SCREENSHOT_DIR=$(realpath "$out")
cmake --build "$build" --target test_ui_progress >/dev/null
run=("$build/tests/test_ui_progress" --gtest_filter='ProgressScreenshot.*')
if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
    QT_QPA_PLATFORM=offscreen "${run[@]}"
fi
ls "$VELOR_SCREENSHOT_DIR"/progress-*.png
