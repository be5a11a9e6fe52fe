#!/bin/sh
# The editor's controls as a screen reader finds them: the real program under
# a private X server and session bus, listed through AT-SPI.
#   accessibility_test.sh EDITOR NAMES_TOOL LISTING_SCRIPT
# Exit 77 (skipped) when Xvfb, dbus-run-session or python3-pyatspi is missing.
set -u
editor=$1 names_tool=$2 listing=$3

command -v Xvfb >/dev/null && command -v dbus-run-session >/dev/null &&
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "Xvfb, dbus or python3-pyatspi missing"; exit 77; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home"
"$names_tool" > "$work/names.txt" || exit 1

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }

# The editor and the listing share one session bus, on which the
# accessibility bus is started on demand. The names expected are the
# window definition's, so the editor speaks its source language.
DISPLAY=":$(cat "$work/display")" HOME="$work/home" XDG_RUNTIME_DIR="$work" \
  dbus-run-session -- sh -c '
    env -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$1" &
    editor=$!
    /usr/bin/python3 "$2" "$3" "$editor"
    rc=$?
    kill "$editor" 2>/dev/null
    wait "$editor" 2>/dev/null
    exit $rc
  ' sh "$editor" "$listing" "$work/names.txt"
