#!/usr/bin/env bash
# Pictures of the tariff editor in Polish and English, for a look by eye (not
# committed). Usage: scripts/tariff-screenshots.sh [build-dir] [output-dir, default build-dir/screenshots]
set -euo pipefail
source "$(dirname "$0")/screenshots-common.sh"
build=${1:-build}
velor_screenshots "$build" "${2:-$build/screenshots}" 'TariffScreenshot.*' 'tariff-*.png'
