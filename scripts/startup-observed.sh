#!/usr/bin/env bash
# Start-up and closing of velor against a bare Qt window, seen from outside on a
# virtual display: builds the Release programs and runs bench/startup_observed.cpp.
# Usage: scripts/startup-observed.sh [RUNS [VELOR...]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
VELOR_RELEASE_DIR=build-release bash scripts/release-build.sh -DVELOR_BENCH=ON velor_startup_observed >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1920x1080x24" build-release/bench/velor_startup_observed "$@"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
