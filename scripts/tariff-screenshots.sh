#!/usr/bin/env bash
# Pictures of the tariff editor in Polish and English, for a look by eye (not
# committed). Usage: scripts/tariff-screenshots.sh [build-dir] [output-dir, default build-dir/screenshots]
# Uses a virtual X server when xvfb-run exists, the offscreen platform otherwise.
set -euo pipefail
build=${1:-build}
out=${2:-$build/screenshots}
mkdir -p "$out"
export VELOR_SCREENSHOT_DIR LSAN_OPTIONS
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(realpath "$(dirname "$0")/../tests/lsan.supp"):print_suppressions=0}
VELOR_SCREENSHOT_DIR=$(realpath "$out")
cmake --build "$build" --target test_ui_tariff >/dev/null
run=("$build/tests/test_ui_tariff" --gtest_filter='TariffScreenshot.*')
if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
    QT_QPA_PLATFORM=offscreen "${run[@]}"
fi
ls "$VELOR_SCREENSHOT_DIR"/tariff-*.png
