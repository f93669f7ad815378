#!/usr/bin/env bash
# Builds the Debian package of velor, velor-cli and zk400-sim from the shared Release
# build (scripts/release-build.sh, Debian's hardening flags) and prints the package's path.
# Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${1:-build-release}
VELOR_RELEASE_DIR=$build bash scripts/release-build.sh >/dev/null
(cd "$build" && rm -f ./*.deb && cpack -G DEB >/dev/null)
ls "$PWD/$build"/*.deb
