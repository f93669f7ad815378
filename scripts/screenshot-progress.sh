#!/usr/bin/env bash
# Pictures of the progress window, normal and debug mode, for a look by eye (not
# committed). Usage: scripts/screenshot-progress.sh [build-dir] [output-dir]
set -euo pipefail
source "$(dirname "$0")/screenshots-common.sh"
velor_screenshots "${1:-build}" "${2:-screenshots}" 'ProgressScreenshot.*' 'progress-*.png'
