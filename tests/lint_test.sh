#!/bin/sh
# Every C and C++ file the build compiles passes the checks of .clang-tidy
# with no warning.
#   lint_test.sh SOURCE_DIR BUILD_DIR
# Exit 77 (skipped) where clang-tidy is missing.
source_dir="$1"
build_dir="$2"
command -v run-clang-tidy >/dev/null || { echo "run-clang-tidy missing: skipped"; exit 77; }
[ -f "$build_dir/compile_commands.json" ] || { echo "FAIL: no $build_dir/compile_commands.json"; exit 1; }
# The project's own files: under the source tree, not under a build tree
# inside it (what the build generates). run-clang-tidy takes a Python regex.
escape() { printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|]/\\&/g'; }
case "$build_dir" in
  "$source_dir"/*) files="^$(escape "$source_dir")/(?!$(escape "${build_dir#"$source_dir"/}")/)" ;;
  *) files="^$(escape "$source_dir")/" ;;
esac
log="${TMPDIR:-/tmp}/lint.$$"
# This run-clang-tidy colours its output and exits 0 on warnings: strip the
# colours and look for them.
run-clang-tidy -p "$build_dir" -j "$(nproc)" -quiet "$files" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log"
checked=$(grep -c '^clang-tidy' "$log")
if grep -qE '(warning|error):' "$log" || [ "$checked" -eq 0 ]; then
  grep -E '(warning|error):' "$log" | sort -u | head -40
  rm -f "$log"
  echo "FAIL: clang-tidy reported the above ($checked files checked)"
  exit 1
fi
rm -f "$log"
echo "$checked files pass clang-tidy"
