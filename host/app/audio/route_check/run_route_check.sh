#!/bin/sh
# Plays a generated song through one route on a private PulseAudio null sink.
#   run_route_check.sh DRIVER [driver options]
# Exit 77 (skipped) when PulseAudio or ffmpeg is not installed.
set -eu
driver=$1
shift
command -v pulseaudio >/dev/null && command -v pacat >/dev/null && command -v ffmpeg >/dev/null || exit 77

work=$(mktemp -d)
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
pacat_pid=
cleanup() {
  [ -n "$pacat_pid" ] && kill "$pacat_pid" 2>/dev/null || true
  pulseaudio --kill 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

pulseaudio --daemonize=yes --exit-idle-time=-1 -n --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=kolo_null" 2>"$work/pulse.log" || { cat "$work/pulse.log" >&2; exit 1; }
# An idle server takes about 2 s to run new streams in real time; a running one does not.
pacat --latency-msec=20 --raw /dev/zero &
pacat_pid=$!
ffmpeg -v error -f lavfi -i "sine=frequency=440:duration=3:sample_rate=44100" -ac 2 -b:a 128k "$work/song.mp3"
sleep 3

snapshot=$("$driver" "$work/song.mp3" "$@")
echo "$snapshot"
echo "$snapshot" | grep -q '"idleTransitions":0' || { echo "the route ran dry while playing" >&2; exit 1; }
echo "$snapshot" | grep -q '"renderedFrames":0[,}]' && { echo "nothing reached the device" >&2; exit 1; }
exit 0
