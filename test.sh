#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer + UndefinedBehaviorSanitizer
# and runs every test, then each fuzz target for ten seconds when clang is there.
# Exit code non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
build=${VELOR_TEST_BUILD_DIR:-build-asan}
source scripts/compiler-cache.sh
cmake -S . -B "$build" -G Ninja "${cache_launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DVELOR_SANITIZE=ON -DVELOR_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The Debian package: built from its own Release folder, contents and metadata checked.
scripts/check-package.sh
# Every fuzz target a few seconds on its seeds; a finding fails the tests.
if command -v clang++ >/dev/null; then
    scripts/fuzz.sh 10
fi
# Last, so that its summary closes the output.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
