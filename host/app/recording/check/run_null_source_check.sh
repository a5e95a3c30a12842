#!/bin/sh
# Records a bundle through a private PulseAudio server whose only input is a
# null source, and checks that the input's channel was captured.
#   run_null_source_check.sh DRIVER
# Exit 77 (skipped) when PulseAudio is not installed.
set -eu
driver=$1
command -v pulseaudio >/dev/null || exit 77

work=$(mktemp -d)
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cleanup() {
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load=module-native-protocol-unix \
  --load="module-null-source source_name=kolo_null_input" 2>"$work/pulse.log" || { cat "$work/pulse.log" >&2; exit 1; }

out=$("$driver" "$work/takes" kolo-bundle 2)
echo "$out"
echo "$out" | grep -q '^== Recording saved: Kolo Recording ' || { echo "the take was not saved" >&2; exit 1; }
echo "$out" | grep -q '^== bundle check: accepted' || { echo "the bundle is not readable" >&2; exit 1; }
# The null source is planned first, captured, and its channel is in the capture.
echo "$out" | grep -q '"captured": true' || { echo "the input was not captured" >&2; exit 1; }
echo "$out" | grep -q '"channelCount": 6' || { echo "unexpected channel count" >&2; exit 1; }
exit 0
