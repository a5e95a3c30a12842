#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main program with the given arguments.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$root/scripts/install-deps.sh"
configure_release
cmake --build "$root/build/release" -j "$jobs"
if [[ $# -eq 0 ]]; then set -- capabilities; fi
exec "$root/build/release/bin/kolo_labelsmith" "$@"
