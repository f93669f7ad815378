#!/usr/bin/env bash
# Every C++ file of the project as .clang-format lays it out; names the files that
# differ. With FILE arguments, only those.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.h.in')
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/dev/null; then
    clang-format --dry-run "${files[@]}" 2>&1 | grep -oE '^[^:]+\.(cpp|h|h\.in)' | sort -u | sed 's/^/format: /' >&2
    echo "format: run clang-format -i on the files above" >&2
    exit 1
fi
