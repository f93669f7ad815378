#!/usr/bin/env bash
# The place search with its list open and the configuration check's list, in both
# languages (docs/ holds the English ones).
#   scripts/installer-screenshots.sh [build-dir] [output-dir]
set -euo pipefail
source "$(dirname "$0")/screenshots-common.sh"
build=${1:-$velor_root/build}
velor_screenshots "$build" "${2:-$build/screenshots}" 'InstallerScreenshots.*' \
    'place-search-*.png' 'check-list-*.png'
