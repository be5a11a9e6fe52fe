#!/bin/sh
# quorvane-picture never destroys its input, and reads a stream only as far
# as the command can use it.
#   picture_cli_input_test.sh TOOL
set -u
tool="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# A small JPEG and a BMP large enough to be decoded by two threads.
command -v convert >/dev/null || { echo "ImageMagick's convert missing: skipped"; exit 77; }
convert -size 16x16 gradient:red-blue "$work/small.jpg" || exit 1
{ printf 'P6\n1024 1024\n255\n'; head -c 3145728 /dev/urandom; } > "$work/large.ppm"
"$tool" snapshot "$work/large.ppm" "$work/large.bmp" || exit 1

# The output is the input itself: by its own path, a hard link, a symbolic
# link, or standard output appended to it. Refused with exit 1 before
# anything is written; the input keeps its bytes.
for picture in small.jpg large.bmp; do
  cp "$work/$picture" "$work/original"
  for how in path hardlink symlink stdout; do
    rm -f "$work/link"
    case $how in
      path) out="$work/$picture" ;;
      hardlink) ln "$work/$picture" "$work/link"; out="$work/link" ;;
      symlink) ln -s "$work/$picture" "$work/link"; out="$work/link" ;;
      stdout) out=- ;;
    esac
    if [ $how = stdout ]; then
      "$tool" decode "$work/$picture" - >>"$work/$picture" 2>"$work/err"
    else
      "$tool" decode "$work/$picture" "$out" 2>"$work/err"
    fi
    rc=$?
    [ $rc -eq 1 ] || fail "$picture, $how: exit code $rc, expected 1"
    grep -q 'is the input file itself' "$work/err" || fail "$picture, $how: no clear message [$(cat "$work/err")]"
    cmp -s "$work/original" "$work/$picture" || fail "$picture, $how: the input changed"
  done
done

# kind - answers from the first bytes: 2 GB of zeros, or a stream that never
# ends, take no time and leave the rest of the stream unread.
answer=$(head -c 2000000000 /dev/zero | timeout 5 "$tool" kind -)
[ "$answer" = Unrecognised ] || fail "kind - of zeros: [$answer]"
answer=$( (cat "$work/large.bmp"; cat /dev/zero) | timeout 5 "$tool" kind -)
[ "$answer" = Bmp ] || fail "kind - of an endless stream: [$answer]"
rest=$( (printf 'GIF89a0123456789'; printf 'the rest') | { "$tool" kind - >/dev/null; cat; })
[ "$rest" = "the rest" ] || fail "kind - read past the first bytes: left [$rest]"

# decode - reads as far as the header allows: a BMP followed by an endless
# stream decodes, zeros are refused at once.
(cat "$work/large.bmp"; cat /dev/zero) | timeout 10 "$tool" decode - "$work/streamed.ppm"
rc=$?
[ $rc -eq 0 ] || fail "decode - of a BMP in an endless stream: exit code $rc"
"$tool" decode "$work/large.bmp" "$work/direct.ppm"
cmp -s "$work/streamed.ppm" "$work/direct.ppm" || fail "decode - gave other pixels than the file"
head -c 2000000000 /dev/zero | timeout 5 "$tool" decode - "$work/zeros.ppm" 2>"$work/err"
rc=$?
[ $rc -eq 1 ] && grep -q '^none: unrecognised' "$work/err" || fail "decode - of zeros: exit $rc [$(cat "$work/err")]"

[ $failures -eq 0 ] && echo "picture tool input: ok"
[ $failures -eq 0 ]
