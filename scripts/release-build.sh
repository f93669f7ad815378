#!/usr/bin/env bash
# The one Release build of the Linux programs, shared by run.sh, the package, the
# start-up measure and the Windows leg's host tools, so that a fresh checkout compiles
# the Release configuration once. Debian's hardening flags, as the package needs them.
#   scripts/release-build.sh [-DVAR=VALUE...] [TARGET...]
#   VELOR_RELEASE_DIR=DIR    the build folder (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELOR_RELEASE_DIR:-build-release}
defines=()
targets=()
for arg in "$@"; do
    case $arg in
    -D*) defines+=("$arg") ;;
    *) targets+=(--target "$arg") ;;
    esac
done
source scripts/compiler-cache.sh
# Fortified sources, stack protector, read-only relocations bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Stripped in the package anyway; the debug information only slows the build.
export DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake --preset release -B "$build" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    "${defines[@]}" "${cache_launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
