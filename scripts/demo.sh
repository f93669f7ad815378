#!/usr/bin/env bash
# The command-line demo: a default configuration file, then a conversation
# with the bundled simulator on a pseudo-terminal.
set -euo pipefail
build=${1:-build-release}
work=$(mktemp -d)
trap 'kill "${sim_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

echo "== velor-cli new -o default.ksc"
"$build/velor-cli" new -o "$work/default.ksc"
echo "== velor-cli show default.ksc"
"$build/velor-cli" show "$work/default.ksc"

"$build/zk400-sim" >"$work/sim.out" &
sim_pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
port=$(head -n1 "$work/sim.out")
echo "== zk400-sim serves on $port"
echo "== velor-cli info --port $port"
"$build/velor-cli" info --port "$port"
echo "== velor-cli write --port $port default.ksc --verify --confirm-wait 0"
"$build/velor-cli" write --port "$port" "$work/default.ksc" --verify --confirm-wait 0
echo "== velor-cli read --port $port -o read.ksc; velor-cli diff default.ksc read.ksc"
"$build/velor-cli" read --port "$port" -o "$work/read.ksc"
"$build/velor-cli" diff "$work/default.ksc" "$work/read.ksc"
echo "== velor-cli clock set / clock get"
"$build/velor-cli" clock set --port "$port"
"$build/velor-cli" clock get --port "$port"
