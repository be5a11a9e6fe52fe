#!/bin/sh
# An installation staged into a temporary DESTDIR: exactly the expected
# files, no path of the build machine in any of them, icons of the size their
# folder says, a menu entry and metainfo that pass their validators, manual
# pages that render without warnings.
#   staged_install_test.sh BUILD_DIR SOURCE_DIR EXPECTED_FILE_LIST
set -u
build=$1 source=$2 expected=$3
for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || { echo "$tool missing"; exit 77; }
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null || { echo "cmake --install failed"; exit 1; }

echo "== staged files"
(cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) > "$stage.list"
cat "$stage.list"
LC_ALL=C sort "$expected" | diff -u - "$stage.list" || fail "the staged files differ from $expected"
rm -f "$stage.list"

# Compressed files are searched as they will be read.
for dir in "$(realpath "$build")" "$(realpath "$source")"; do
  for file in $(cd "$stage" && find . -type f); do
    case "$file" in *.gz) reader="gzip -dc" ;; *) reader="cat" ;; esac
    $reader "$stage/$file" | grep -q -F "$dir" && fail "$file names $dir"
  done
done

for png in "$stage"/usr/share/icons/hicolor/*x*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file -b "$png" | grep -q "PNG image data, ${size%x*} x ${size#*x}," || fail "$png is not a $size PNG: $(file -b "$png")"
done

echo "== desktop-file-validate"
desktop-file-validate "$stage"/usr/share/applications/*.desktop || fail "desktop-file-validate"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"

echo "== manual pages"
for page in "$stage"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | grep -q "^NAME" || fail "$(basename "$page") has no NAME section"
done
exit $failed
