#!/usr/bin/env bash
# Runs one test program with a home and XDG folders of its own, removed when it
# ends, so tests never read or write the real user's profiles.
#   isolated-env.sh [--offscreen|--xvfb] program [args...]
set -u
mode=plain
case "${1:-}" in
    --offscreen) mode=offscreen; shift ;;
    --xvfb) mode=xvfb; shift ;;
esac

root=$(mktemp -d "${TMPDIR:-/tmp}/tovitest.XXXXXX") || exit 1
trap 'chmod -R u+rwX "$root" 2>/dev/null; rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/data" "$root/config" "$root/cache" "$root/runtime" "$root/tmp"
chmod 700 "$root/runtime"

export HOME="$root/home"
export XDG_DATA_HOME="$root/data"
export XDG_CONFIG_HOME="$root/config"
export XDG_CACHE_HOME="$root/cache"
export XDG_RUNTIME_DIR="$root/runtime"
export TOVI_TEST_TMP="$root/tmp"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE LC_MESSAGES
export TZ="${TOVI_TEST_TZ:-UTC}"
unset DBUS_SESSION_BUS_ADDRESS
# The checking builds: every sanitizer report stops the test with its stack;
# tests/sanitizer/ holds the few excused faults of other projects' code.
sanitizer_dir=$(cd "$(dirname "$0")/sanitizer" && pwd)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
case "$UBSAN_OPTIONS" in
    *suppressions=*) ;;
    *) UBSAN_OPTIONS="$UBSAN_OPTIONS:suppressions=$sanitizer_dir/ubsan.supp" ;;
esac
case "${LSAN_OPTIONS:-}" in
    *suppressions=*) ;;
    *) export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$sanitizer_dir/lsan.supp" ;;
esac
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

case "$mode" in
    offscreen) export QT_QPA_PLATFORM=offscreen; "$@" ;;
    xvfb) unset QT_QPA_PLATFORM; xvfb-run -a -s "-screen 0 1280x1024x24" "$@" ;;
    *) "$@" ;;
esac
