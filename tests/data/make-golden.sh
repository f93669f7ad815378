#!/bin/sh
# Writes the golden files beside this script with the programs of a build: the
# default configuration of each firmware (velor-cli new), a tariff file and a
# preferences file (velor_make_golden). Only after a deliberate change of a file
# format; the commit says why the bytes changed.
#   tests/data/make-golden.sh [build-dir]
set -eu
data=$(cd "$(dirname "$0")" && pwd)
build=${1:-$data/../../build}
cmake --build "$build" --target velor-cli velor_make_golden >/dev/null
for version in 01.00 01.01 01.02 01.03 01.04; do
    rm -f "$data/default-$version.ksc"
    "$build/velor-cli" new --firmware "$version" -o "$data/default-$version.ksc" >/dev/null
done
"$build/tests/data/velor_make_golden" "$data"
ls -l "$data"
