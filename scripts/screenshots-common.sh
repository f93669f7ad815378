# shellcheck shell=bash
# Sourced by the screenshot scripts (bash): builds tools/screenshots and runs the
# pictures of one window, which are written to VELOR_SCREENSHOT_DIR.
# Uses a virtual X server when xvfb-run exists, the offscreen platform otherwise.

velor_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# velor_screenshots BUILD OUT FILTER PICTURE...
# PICTURE: file patterns in OUT listed at the end.
velor_screenshots() {
    local build=$1 out=$2 filter=$3
    shift 3
    mkdir -p "$out"
    export VELOR_SCREENSHOT_DIR LSAN_OPTIONS
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$velor_root/tests/lsan.supp:print_suppressions=0}
    VELOR_SCREENSHOT_DIR=$(realpath "$out")
    cmake --build "$build" --target velor_screenshots >/dev/null
    local run=("$build/tools/screenshots/velor_screenshots" --gtest_filter="$filter")
    if command -v xvfb-run >/dev/null; then
        QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
    else
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "${run[@]}"
    fi
    local pictures=() pattern
    for pattern in "$@"; do
        # shellcheck disable=SC2206  # the pattern is meant to expand
        pictures+=("$VELOR_SCREENSHOT_DIR"/$pattern)
    done
    ls "${pictures[@]}"
}
