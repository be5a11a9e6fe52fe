#!/bin/sh
# The command-line contract of quorvane-picture, one table of cases:
# arguments and standard input -> exit code, standard output, standard error
# and the files left behind.
set -u
tool="$1"
version="$2"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# Writes the bytes given in hexadecimal.
hex() { for h in "$@"; do printf "\\$(printf %03o "0x$h")"; done; }

# A 3 x 2 picture as binary, 16-bit and plain PPM, and the BMP file the
# editor saves for it, written out by hand: rows bottom first, blue green
# red, three pad bytes each.
printf 'P6\n3 2\n255\n' > "$work/in.ppm"
hex 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 >> "$work/in.ppm"
printf 'P6 3 2 65535\n' > "$work/in16.ppm"
hex 01 01 02 02 03 03 04 04 05 05 06 06 07 07 08 08 09 09 0a 0a 0b 0b 0c 0c 0d 0d 0e 0e 0f 0f 10 10 11 11 12 12 >> "$work/in16.ppm"
printf 'P3\n# plain\n3 2\n255\n1 2 3  4 5 6  7 8 9\n10 11 12  13 14 15  16 17 18\n' > "$work/in3.ppm"
hex 42 4d 4e 00 00 00 00 00 00 00 36 00 00 00 > "$work/expected.bmp"
hex 28 00 00 00 03 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 18 00 00 00 >> "$work/expected.bmp"
hex 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 >> "$work/expected.bmp"
hex 0c 0b 0a 0f 0e 0d 12 11 10 00 00 00 03 02 01 06 05 04 09 08 07 00 00 00 >> "$work/expected.bmp"
# A 2 x 1 lossless WebP of the first two pixels above, as libwebp writes it,
# and its PPM.
hex 52 49 46 46 2c 00 00 00 57 45 42 50 56 50 38 4c 20 00 00 00 2f 01 00 00 00 0f a0 10 40 00 14 34 0a 01 04 > "$work/two.webp"
hex 40 41 a3 10 40 00 14 34 f3 1f f9 1f 2a 10 d1 ff 00 >> "$work/two.webp"
printf 'P6\n2 1\n255\n' > "$work/two.ppm"
hex 01 02 03 04 05 06 >> "$work/two.ppm"
# Refused inputs.
printf 'BM this is not a picture at all, not even close....................................' > "$work/bad.bmp"
: > "$work/empty"
head -c 28 "$work/in.ppm" > "$work/short.ppm"
printf 'P6\n1 1\n70000\n\001\002\003\004\005\006' > "$work/deep.ppm"
printf 'P6\n1 1\n0\n\001\002\003' > "$work/maxval0.ppm"
printf 'P5\n1 1\n255\n\001' > "$work/grey.pgm"
mkdir "$work/folder"
{ echo "a line before the picture"; cat "$work/expected.bmp"; } > "$work/after-a-line"

P="quorvane-picture"
usage="*usage: quorvane-picture kind FILE*"

# check NAME SPEC FILE. SPEC: "" nothing, =TEXT exactly that text, ~GLOB text
# matching the pattern, @PATH the bytes of that file.
check() {
    case "$2" in
        "") [ ! -s "$3" ] || fail "$1: expected nothing, got [$(head -c 300 "$3")]" ;;
        =*) [ "$(cat "$3")" = "${2#=}" ] || fail "$1: expected [${2#=}], got [$(head -c 300 "$3")]" ;;
        ~*) case "$(cat "$3")" in ${2#\~}) ;; *) fail "$1: expected [${2#\~}], got [$(head -c 300 "$3")]" ;; esac ;;
        @*) cmp -s "${2#@}" "$3" || fail "$1: bytes differ from ${2#@}" ;;
    esac
}

# case NAME INPUT EXIT STDOUT STDERR FILES -- ARGUMENTS...
#   INPUT: "<PATH" standard input redirected from a file, "|PATH" piped in,
#          "^PATH" redirected with its first line already read, "-" none.
#   FILES: "-" no check, "PATH=REF" PATH holds the bytes of REF, "!PATH"
#          PATH does not exist.
case_() {
    name=$1 input=$2 code=$3 out=$4 err=$5 files=$6
    shift 7
    rm -f "$work/o.ppm" "$work/o.bmp"
    case "$input" in
        "<"*) "$tool" "$@" < "${input#<}" > "$work/stdout" 2> "$work/stderr" ;;
        "|"*) cat "${input#|}" | "$tool" "$@" > "$work/stdout" 2> "$work/stderr" ;;
        "^"*) { read -r _; "$tool" "$@"; } < "${input#^}" > "$work/stdout" 2> "$work/stderr" ;;
        *) "$tool" "$@" < /dev/null > "$work/stdout" 2> "$work/stderr" ;;
    esac
    rc=$?
    [ "$rc" = "$code" ] || fail "$name: exit code $rc, expected $code"
    check "$name: stdout" "$out" "$work/stdout"
    check "$name: stderr" "$err" "$work/stderr"
    case "$files" in
        -) ;;
        !*) [ ! -e "${files#!}" ] || fail "$name: ${files#!} was left behind" ;;
        *) cmp -s "${files%%=*}" "${files#*=}" || fail "$name: ${files%%=*} differs from ${files#*=}" ;;
    esac
}

W=$work
#     name                          input           exit stdout             stderr                                              files                -- arguments
case_ "help"                        -               0    "~$usage"          ""                                                  -                    -- --help
case_ "short help"                  -               0    "~$usage"          ""                                                  -                    -- -h
case_ "version"                     -               0    "=$P $version"     ""                                                  -                    -- --version
case_ "no arguments"                -               2    ""                 "~*no command*$usage"                               -                    --
case_ "unknown command"             -               2    ""                 "~*unknown command 'frobnicate'*$usage"             -                    -- frobnicate x
case_ "unknown option"              -               2    ""                 "~*unknown command '--frobnicate'*"                 -                    -- --frobnicate
case_ "kind without a file"         -               2    ""                 "~*kind takes one file*"                            -                    -- kind
case_ "decode without output"       -               2    ""                 "~*decode takes an input and an output*"            -                    -- decode "$W/expected.bmp"
case_ "too many arguments"          -               2    ""                 "~$usage"                                           -                    -- snapshot a b c
case_ "kind of a BMP"               -               0    "=Bmp"             ""                                                  -                    -- kind "$W/expected.bmp"
case_ "kind of a WebP"              -               0    "=Webp"            ""                                                  -                    -- kind "$W/two.webp"
case_ "decode of a WebP"            -               0    "@$W/two.ppm"      ""                                                  -                    -- decode "$W/two.webp" -
case_ "kind of a PPM"               -               0    "=Unrecognised"    ""                                                  -                    -- kind "$W/in.ppm"
case_ "kind from standard input"    "<$W/expected.bmp" 0 "=Bmp"             ""                                                  -                    -- kind -
case_ "kind of a missing file"      -               1    ""                 "=$P: $W/missing: No such file or directory"        -                    -- kind "$W/missing"
case_ "kind of a folder"            -               1    ""                 "=$P: $W/folder: Is a directory"                    -                    -- kind "$W/folder"
case_ "snapshot to a file"          -               0    ""                 ""                                                  "$W/o.bmp=$W/expected.bmp" -- snapshot "$W/in.ppm" "$W/o.bmp"
case_ "snapshot of 16-bit samples"  -               0    "@$W/expected.bmp" ""                                                  -                    -- snapshot "$W/in16.ppm" -
case_ "snapshot of a plain PPM"     -               0    "@$W/expected.bmp" ""                                                  -                    -- snapshot "$W/in3.ppm" -
case_ "snapshot of standard input"  "<$W/in.ppm"    0    "@$W/expected.bmp" ""                                                  -                    -- snapshot - -
case_ "snapshot of a pipe"          "|$W/in16.ppm"  0    "@$W/expected.bmp" ""                                                  -                    -- snapshot - -
case_ "snapshot of a BMP"           -               1    ""                 "=$P: $W/bad.bmp: not a PPM picture"                "!$W/o.bmp"          -- snapshot "$W/bad.bmp" "$W/o.bmp"
case_ "snapshot of a PGM"           -               1    ""                 "=$P: $W/grey.pgm: a PGM (greyscale) picture, not a PPM picture" - -- snapshot "$W/grey.pgm" -
case_ "snapshot of a cut-off PPM"   -               1    ""                 "=$P: $W/short.ppm: truncated PPM: 17 of 18 sample bytes" - -- snapshot "$W/short.ppm" -
case_ "snapshot of maxval 70000"    -               1    ""                 "=$P: $W/deep.ppm: PPM with maxval above 65535"     -                    -- snapshot "$W/deep.ppm" -
case_ "snapshot of maxval 0"        -               1    ""                 "=$P: $W/maxval0.ppm: PPM with maxval 0"            -                    -- snapshot "$W/maxval0.ppm" -
case_ "decode to a file"            -               0    ""                 ""                                                  "$W/o.ppm=$W/in.ppm" -- decode "$W/expected.bmp" "$W/o.ppm"
case_ "decode to standard output"   -               0    "@$W/in.ppm"       ""                                                  -                    -- decode "$W/expected.bmp" -
case_ "decode standard input"       "<$W/expected.bmp" 0 "@$W/in.ppm"       ""                                                  -                    -- decode - -
case_ "decode a pipe"               "|$W/expected.bmp" 0 "@$W/in.ppm"       ""                                                  -                    -- decode - -
case_ "decode the rest of stdin"    "^$W/after-a-line" 0 "@$W/in.ppm"       ""                                                  -                    -- decode - -
case_ "decode of a broken BMP"      -               1    ""                 "~none: ?*"                                         "!$W/o.ppm"          -- decode "$W/bad.bmp" "$W/o.ppm"
case_ "none never goes to stdout"   -               1    ""                 "~none: ?*"                                         -                    -- decode "$W/bad.bmp" -
case_ "decode of no known kind"     -               1    ""                 "=none: unrecognised"                               -                    -- decode "$W/in.ppm" -
case_ "decode of an empty file"     -               1    ""                 "=none: unrecognised"                               -                    -- decode "$W/empty" -
case_ "decode of empty input"       "|$W/empty"     1    ""                 "=none: unrecognised"                               -                    -- decode - -
case_ "decode into a missing folder" -              1    ""                 "=$P: $W/no/x.ppm: No such file or directory"       -                    -- decode "$W/expected.bmp" "$W/no/x.ppm"
case_ "decode onto a full disk"     -               1    ""                 "=$P: /dev/full: No space left on device"           -                    -- decode "$W/expected.bmp" /dev/full

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all CLI checks passed"
