#!/usr/bin/env bash
# run-fuzzer.sh FUZZER SEED_DIR WORK_DIR SECONDS: a short bounded libFuzzer run
# that keeps the seed corpus untouched (new inputs go to WORK_DIR).
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4
rm -rf "$work"
mkdir -p "$work"
dirs=("$work")
[[ -d "$seeds" ]] && dirs+=("$seeds")
# Entropic scheduling spent over half of each run's time in the larger
# targets; a run this short gains more from executing more inputs.
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -entropic=0 \
  -print_final_stats=1 "${dirs[@]}"
