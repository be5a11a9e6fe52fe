#!/bin/sh
# Every C and C++ file of the tree reads as .clang-format says.
#   format_test.sh SOURCE_DIR
# Exit 77 (skipped) where clang-format is missing.
source_dir="$1"
command -v clang-format >/dev/null || { echo "clang-format missing: skipped"; exit 77; }
cd "$source_dir" || exit 1
files=$(find . \( -path './build*' -o -path './.git' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort)
[ -n "$files" ] || { echo "FAIL: no source files found"; exit 1; }
# shellcheck disable=SC2086
if ! clang-format --dry-run -Werror --style=file $files 2>"${TMPDIR:-/tmp}/format.$$"; then
  grep 'error:' "${TMPDIR:-/tmp}/format.$$" | cut -d: -f1 | sort -u | head -20
  rm -f "${TMPDIR:-/tmp}/format.$$"
  echo "FAIL: the files above are not formatted (clang-format -i FILE)"
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/format.$$"
echo "$(echo "$files" | wc -l) files formatted"
