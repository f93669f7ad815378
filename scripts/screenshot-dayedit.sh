#!/usr/bin/env bash
# Pictures of the schedule editor in yearly mode, Polish and English, for a look
# by eye (not committed). Usage: scripts/screenshot-dayedit.sh [build-dir] [output-dir]
set -euo pipefail
source "$(dirname "$0")/screenshots-common.sh"
velor_screenshots "${1:-build}" "${2:-screenshots}" 'DayEditScreenshot.*' 'dayedit-*.png'
