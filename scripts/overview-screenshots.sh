#!/usr/bin/env bash
# The overview's week and year pictures (as docs/ holds them) and the overview page
# in both languages.
#   scripts/overview-screenshots.sh [build-dir] [output-dir]
set -euo pipefail
source "$(dirname "$0")/screenshots-common.sh"
build=${1:-$velor_root/build}
velor_screenshots "$build" "${2:-$build/screenshots}" 'OverviewScreenshots.*' \
    'overview-week.png' 'overview-year-*.png' 'overview-page-*.png'
