#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer + UndefinedBehaviorSanitizer
# and runs every test, then the package check, each fuzz target for ten seconds and
# the layout check of the sources.
# Every step runs even when an earlier one failed; the exit code is non-zero when
# any of them failed, and the last line sums them up.
set -uo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh || exit 1
build=${VELOR_TEST_BUILD_DIR:-build-asan}
source scripts/compiler-cache.sh
cmake --preset asan -B "$build" "${cache_launcher[@]}" >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" || exit 1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failures=()
ctest_log=$(mktemp)
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@" 2>&1 | tee "$ctest_log"
[ "${PIPESTATUS[0]}" -eq 0 ] || failures+=(ctest)
# The Debian package: built from its own Release folder, contents and metadata checked.
scripts/check-package.sh || failures+=(package)
# Every fuzz target a few seconds on its seeds; a finding fails the tests.
scripts/fuzz.sh 10 || failures+=(fuzz)
# Every source laid out as .clang-format says.
scripts/check-format.sh || failures+=(format)

# ctest's own count, with the three checks besides it.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log" | tail -1)
rm -f "$ctest_log"
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
failed=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$summary")
checks_failed=0
for name in package fuzz format; do
    [[ " ${failures[*]} " == *" $name "* ]] && checks_failed=$((checks_failed + 1))
done
total=${total:-0}
failed=${failed:-0}
[[ " ${failures[*]} " == *" ctest "* && $failed -eq 0 ]] && failed=1
[ ${#failures[@]} -gt 0 ] && echo "test.sh: failed: ${failures[*]}" >&2
echo "tests: $((total + 3 - failed - checks_failed)) passed, $((failed + checks_failed)) failed"
[ ${#failures[@]} -eq 0 ]
