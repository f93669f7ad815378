#!/usr/bin/env bash
# Pictures of the settings preview page and the holiday calendar, in both
# languages, for a person to look at. Not committed.
#   scripts/preview-screenshots.sh [build-dir] [output-dir]
set -euo pipefail
source "$(dirname "$0")/screenshots-common.sh"
build=${1:-$velor_root/build}
velor_screenshots "$build" "${2:-$build/screenshots}" 'PreviewScreenshots.*' \
    'preview-*.png' 'calendar-*.png'
