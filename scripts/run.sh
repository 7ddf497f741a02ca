#!/usr/bin/env bash
# Builds, starts the local test backend with the demo store on a free loopback port, and opens the
# dashboard against it. Extra arguments go to the dashboard.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
# Only what runs: the dashboard and the test backend, not the tests and benchmarks.
"$root/scripts/build.sh" velmora-dashboard velmora-testbackend

# As root the rich text editor's browser engine ends the program unless its sandbox is off.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

port_file="$(mktemp)"
"$build/testbackend/velmora-testbackend" --port 0 --port-file "$port_file" &
backend=$!
trap 'kill $backend 2>/dev/null || true; rm -f "$port_file"' EXIT
for _ in $(seq 1 100); do
  [ -s "$port_file" ] && break
  sleep 0.1
done
port="$(cat "$port_file")"
echo "test backend on http://127.0.0.1:$port"

"$build/src/velmora-dashboard" --api-base-url "http://127.0.0.1:$port" "$@"
