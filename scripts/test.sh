#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer configuration,
# and runs every test of both (unit tests, then short fuzz runs).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$root/scripts/install-deps.sh"

configure_release
cmake --build "$root/build/release" -j "$jobs"
configure_sanitize
cmake --build "$root/build/sanitize" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir "$root/build/release" -j "$jobs" -LE soak --output-on-failure --no-tests=error || status=1
ctest --test-dir "$root/build/sanitize" -j "$jobs" -LE soak --output-on-failure --no-tests=error || status=1
exit $status
