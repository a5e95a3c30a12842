#!/usr/bin/env bash
# Load and abuse runs against the singer request server of an operator state
# on 127.0.0.1 only; every run is bounded in time. Run by hand:
#   host/app/request_server/bench/remote_load.sh [build dir] [port]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/release}
port=${2:-18080}
driver=$build/bin/kolo_app_operator_state_remote_tests
out=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$out"' EXIT

KOLO_LOAD_PORT=$port KOLO_LOAD_SECONDS=${KOLO_LOAD_SECONDS:-400} KOLO_LOAD_TOKEN=bench-operator-token \
  KOLO_TEST_CHILD=1 "$driver" --gtest_filter=RemoteLoadDriverInChild.Serve >"$out/driver.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  curl -s "http://127.0.0.1:$port/health" >/dev/null && break
  sleep 0.1
done
rss() { awk '/VmRSS/ {print $2}' "/proc/$pid/status"; }

echo "== curl /health"
curl -sD- "http://127.0.0.1:$port/health"; echo
echo "== wrk /health -t4 -c32 -d20s"
wrk -t4 -c32 -d20s --latency "http://127.0.0.1:$port/health"
echo "== wrk / -t4 -c32 -d20s"
wrk -t4 -c32 -d20s --latency "http://127.0.0.1:$port/"
echo "== wrk /health -t4 -c128 -d60s (statuses, RSS)"
before=$(rss)
wrk -t4 -c128 -d60s -s "$here/status_count.lua" "http://127.0.0.1:$port/health"
echo "RSS before ${before} kB, after $(rss) kB"
echo "== abuse"
python3 "$here/remote_abuse.py" --port "$port" --pid "$pid" --token bench-operator-token
