#!/bin/sh
# The package as a user gets it: installed with apt from the built file (so
# Debian resolves its Depends, recommends left out), the editor started from
# the menu entry's Exec line under a private X server. Its window "Quorvane"
# carries the icon, a file dialog starts in the home folder, Esc ends it with
# exit code 0; then the package is purged again.
#   installed_package_test.sh BUILD_DIR
# Exit 77 (skipped) unless run as root on a machine without quorvane installed.
set -u
build=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "needs root to install the package: skipped"; exit 77; }
for tool in cpack apt-get Xvfb xdotool xprop; do
  command -v $tool >/dev/null || { echo "$tool missing"; exit 77; }
done
if dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q "install ok installed"; then
  echo "quorvane is installed on this machine already: not touching it"
  exit 77
fi

work=$(mktemp -d)
chmod 755 "$work"  # apt reads the file as its own user
xvfb="" editor="" installed=0
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  if [ $installed -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 quorvane >/dev/null 2>&1
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/quorvane_*.deb)

echo "== apt-get install $(basename "$deb")"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" \
  >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
dpkg-query -W -f='${Status} ${Version}\n' quorvane

# The installed programs are hardened as Debian's own.
"$(dirname "$0")/hardening_test.sh" /usr/bin/quorvane /usr/bin/quorvane-picture || fail "the installed programs lack hardening"

# The desktop's keys are documented where a user looks: the manual page and --help.
for keys in Ctrl+N Ctrl+O Ctrl+S Ctrl+Shift+S; do
  LC_ALL=C.UTF-8 man -E UTF-8 quorvane 2>/dev/null | grep -q -- "$keys" || fail "the manual page does not list $keys"
  quorvane --help | grep -q -- "$keys" || fail "quorvane --help does not list $keys"
done
echo "the manual page and --help list the keys"

desktop=/usr/share/applications/org.quorvane.Quorvane.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -n "$exec_line" ] || fail "no Exec line in $desktop"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# The menu starts the program as the desktop would: by the Exec line, found
# on the PATH, in a plain environment.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
echo "== starting: $exec_line"
env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
  LANG=C.UTF-8 sh -c "exec $exec_line" >"$work/editor.log" 2>&1 &
editor=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n 1)
[ -n "$window" ] || { cat "$work/editor.log"; fail "no window named Quorvane"; }
[ "$(readlink "/proc/$editor/exe")" = /usr/bin/quorvane ] || fail "the running program is $(readlink "/proc/$editor/exe")"
icon=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
echo "_NET_WM_ICON: $icon"
case "$icon" in *"Icon (16 x 16)"*"Icon (32 x 32)"*) ;; *) fail "_NET_WM_ICON has not the 16 and 32 pixel icons" ;; esac

# The desktop ties the window to its menu entry by the window's class.
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
echo "WM_CLASS class: $wm_class; StartupWMClass: $startup_class"
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] || fail "the window's class does not match StartupWMClass"

# Save with no map file yet opens the save dialog; a bare file name typed
# there lands in the folder the dialog started in.
xdotool mousemove --window "$window" 876 548 click 1
dialog=""
for _ in $(seq 100); do
  dialog=$(xdotool search --onlyvisible --pid "$editor" 2>/dev/null | grep -v -x "$window" | head -n 1)
  [ -n "$dialog" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "no save dialog"
xdotool type --delay 20 from-home
xdotool key Return
for _ in $(seq 100); do [ -s "$work/home/from-home.bmp" ] && break; sleep 0.1; done
[ -s "$work/home/from-home.bmp" ] || { ls -la "$work/home"; fail "the dialog did not start in the home folder"; }
[ "$(head -c 2 "$work/home/from-home.bmp")" = BM ] || fail "from-home.bmp is no BMP"
echo "saved to \$HOME/from-home.bmp from a dialog that started in the home folder"

for _ in $(seq 50); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break; sleep 0.1; done
xdotool key Escape
for _ in $(seq 100); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
kill -0 "$editor" 2>/dev/null && fail "Esc did not end the editor"
wait "$editor"
rc=$?
editor=""
[ $rc -eq 0 ] || fail "exit code $rc after Esc"
echo "Esc ended the editor with exit code 0"

echo "== apt-get purge quorvane"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 quorvane >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get purge"; }
installed=0
[ ! -e /usr/bin/quorvane ] || fail "/usr/bin/quorvane is still there after purge"
exit 0
