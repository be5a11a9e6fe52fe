#!/bin/sh
# The replay main of the fuzz targets, on a probe target that prints what it
# is given and aborts on an input that starts with "abort".
#   replay_test.sh REPLAY
# A case: its name, the exit it must give ("crash": any other than 0, 1 and
# 2), its arguments (relative to a scratch folder), and the inputs the probe
# must see, in order, separated by commas.
replay="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir corpus corpus/sub empty crash
printf bee > corpus/b
printf ant > corpus/a
printf cat > corpus/c
printf deep > corpus/sub/d
printf fine > crash/1-fine
printf 'abort now' > crash/2-abort
printf after > crash/3-after

failures=0
while IFS='|' read -r name code args inputs; do
  [ -n "$name" ] || continue
  # shellcheck disable=SC2086
  "$replay" $args > out 2> err
  got=$?
  seen=$(sed -n 's/^probe: [0-9]* bytes: //p' err | paste -sd, -)
  case "$code" in
    crash) [ "$got" -ne 0 ] && [ "$got" -ne 1 ] && [ "$got" -ne 2 ] ;;
    *) [ "$got" -eq "$code" ] ;;
  esac || { echo "FAIL: $name: exit $got, not $code"; grep -v '^probe: ' err; failures=$((failures + 1)); }
  [ "$seen" = "$inputs" ] || { echo "FAIL: $name: ran '$seen', not '$inputs'"; failures=$((failures + 1)); }
done <<'CASES'
a folder: its files once each, sorted, not its subfolders|0|corpus|ant,bee,cat
files and folders in the order given|0|corpus/c corpus|cat,ant,bee,cat
a missing folder fails before any input runs|1|corpus nowhere|
an empty folder fails|1|empty|
an optional folder may be absent|0|corpus --optional nowhere|ant,bee,cat
an optional folder may be empty|0|--optional empty corpus|ant,bee,cat
an optional folder's files run|0|--optional corpus|ant,bee,cat
an optional path must be a folder|1|corpus --optional corpus/a|
no paths at all|2||
--optional without a folder|2|corpus --optional|
an unknown option|2|-x corpus|
an input that aborts fails the run there|crash|crash|fine,abort now
CASES

# A failure names its input: the last file announced is the one that aborted.
"$replay" crash > out 2> /dev/null
last=$(grep '^replay: ' out | tail -n 1)
[ "$last" = "replay: crash/2-abort" ] || { echo "FAIL: the aborting input was not named last: '$last'"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "replay: ok"
