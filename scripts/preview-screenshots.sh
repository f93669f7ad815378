#!/usr/bin/env bash
# Pictures of the settings preview page and the holiday calendar, in both
# languages, for a person to look at. Not committed.
#   scripts/preview-screenshots.sh [build-dir] [output-dir]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$build/screenshots}"
mkdir -p "$out"

cmake --build "$build" --target test_ui_preview >/dev/null
run=("$build/tests/test_ui_preview" --gtest_also_run_disabled_tests --gtest_filter='PreviewScreenshots.*')
export VELOR_SCREENSHOT_DIR="$out"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "${run[@]}"
fi
ls "$out"/preview-*.png "$out"/calendar-*.png
