#!/bin/sh
# The editor's command line: --help and --version answer on standard output
# and end with 0 without a window (no display is needed); anything else is
# named on standard error and the editor starts as usual.
editor="$1"
version="$2"
out=$(mktemp); err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"; exit 1; }

for args in "--help" "--version" "map.bmp --help"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$editor" $args >"$out" 2>"$err"
  rc=$?
  [ "$rc" -eq 0 ] || fail "$args: exit code $rc, expected 0"
  [ -s "$err" ] && fail "$args: something on standard error"
  case "$args" in
    *--help) grep -q '^Usage: quorvane' "$out" && grep -q 'Ctrl+Shift+S' "$out" || fail "$args: no usage text" ;;
    --version) [ "$(cat "$out")" = "quorvane $version" ] || fail "--version printed something else" ;;
  esac
done

# An argument it does not understand: named once, and the editor runs (on
# the offscreen platform, until it is stopped).
timeout 5 env QT_QPA_PLATFORM=offscreen "$editor" map.bmp -x >"$out" 2>"$err"
rc=$?
[ "$rc" -eq 124 ] || fail "with unknown arguments the editor ended with $rc instead of running"
grep -q 'not understood.*map\.bmp' "$err" || fail "map.bmp not named"
grep -q 'not understood.*-x' "$err" || fail "-x not named"
echo "command line: ok"
