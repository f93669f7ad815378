#!/usr/bin/env bash
# The command-line demo: writes the default configuration and prints it.
set -euo pipefail
build=${1:-build-release}
out=$(mktemp -d)/default.ksc
"$build/velor-cli" new -o "$out"
echo "Default configuration written to $out"
"$build/velor-cli" show "$out"
