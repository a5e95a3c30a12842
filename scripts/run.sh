#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kolo Karaoke with the given
# arguments: on the user's display when there is one, else inside a virtual
# X server.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$root/scripts/install-deps.sh"
configure_release
cmake --build "$root/build/release" -j "$jobs"
program="$root/build/release/bin/kolo_karaoke"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program" "$@"
fi
echo "run: no display is set; starting Kolo Karaoke inside a virtual X server (xvfb-run)" >&2
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$@"
