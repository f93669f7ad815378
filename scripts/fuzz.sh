#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan, in their own build folder)
# and runs each for SECONDS (default 60) on its seeds in fuzz/corpus/<target>/.
# New inputs go to the build folder, never into the committed seeds. One line
# per target; exit code non-zero on any finding, whose report and input are
# kept in the build folder.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${VELOR_FUZZ_BUILD_DIR:-build-fuzz}

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found" >&2
    exit 2
fi
mkdir -p "$build"
source scripts/compiler-cache.sh
buildlog="$build/fuzz-build.log"
if ! { cmake --preset fuzz -B "$build" "${cache_launcher[@]}" &&
       cmake --build "$build" --target fuzz_all -- -j"$(nproc)"; } >"$buildlog" 2>&1; then
    cat "$buildlog" >&2
    echo "fuzz: the build failed" >&2
    exit 2
fi

targets=("$@")
[ ${#targets[@]} -eq 0 ] && mapfile -t targets < "$build/fuzz/targets.txt"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=0
for target in "${targets[@]}"; do
    work="$build/fuzz/run/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus"
    log="$work/log.txt"
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
        -artifact_prefix="$work/" "$work/corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
        execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | cut -d' ' -f2)
        corp=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -n1 | cut -d' ' -f2)
        echo "fuzz $target: ok, ${seconds}s, ${execs:-?} runs, cov ${cov:-?}, corpus ${corp:-?}"
    else
        failed=1
        echo "fuzz $target: FINDING, see $log"
        grep -m1 -E 'ERROR: |runtime error|fuzz rule broken' "$log" || true
        ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null || true
    fi
done
exit $failed
