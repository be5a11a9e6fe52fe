#!/bin/sh
# With an X display named but unreachable, the editor falls back to Wayland
# and starts without a word about the X server it could not reach.
# Exit 77 (skipped) where no Wayland compositor or Qt Wayland plugin is installed.
editor="$1"
command -v weston >/dev/null || { echo "weston missing: skipped"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || { echo "qt6-wayland missing: skipped"; exit 77; }
runtime=$(mktemp -d); err=$(mktemp)
chmod 700 "$runtime"
weston=""
trap '[ -n "$weston" ] && kill "$weston" 2>/dev/null; rm -rf "$runtime" "$err"' EXIT
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket=wayland-quorvane --idle-time=0 >/dev/null 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$runtime/wayland-quorvane" ] && break; sleep 0.1; done
[ -S "$runtime/wayland-quorvane" ] || { echo "weston did not start"; exit 1; }

env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-quorvane DISPLAY=:9999 \
  timeout 5 "$editor" >/dev/null 2>"$err"
rc=$?
[ "$rc" -eq 124 ] || { cat "$err"; echo "FAIL: the editor ended with $rc instead of running on Wayland"; exit 1; }
[ -s "$err" ] && { cat "$err"; echo "FAIL: the fallback printed the messages above"; exit 1; }
echo "fell back to Wayland silently"
