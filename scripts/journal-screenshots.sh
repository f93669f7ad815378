#!/usr/bin/env bash
# The journal window with a few entries, in both languages (docs/ holds the English one).
#   scripts/journal-screenshots.sh [build-dir] [output-dir]
set -euo pipefail
source "$(dirname "$0")/screenshots-common.sh"
build=${1:-$velor_root/build}
velor_screenshots "$build" "${2:-$build/screenshots}" 'JournalScreenshots.*' 'journal-*.png'
