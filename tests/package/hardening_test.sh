#!/bin/sh
# The programs carry the hardening Debian builds every package with, read
# from their ELF files as lintian's hardening checks read them:
# position-independent, relocations read-only and bound at start, a stack
# protector, and the fortified (size-checked) C library functions.
#   hardening_test.sh PROGRAM...
command -v readelf >/dev/null || { echo "readelf missing: skipped"; exit 77; }
failed=0
for program in "$@"; do
  fail() { echo "FAIL: $program: $*"; failed=1; }
  header=$(readelf -hW "$program") || { fail "no ELF file"; continue; }
  segments=$(readelf -lW "$program")
  dynamic=$(readelf -dW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  echo "$header" | grep -q 'Type:[[:space:]]*DYN' || fail "not a position-independent executable"
  echo "$segments" | grep -q 'GNU_RELRO' || fail "no read-only relocations (relro)"
  echo "$dynamic" | grep -Eq 'BIND_NOW|FLAGS.*[[:space:]]NOW' || fail "relocations not bound at start (now)"
  echo "$symbols" | grep -q '__stack_chk_fail' || fail "no stack protector"
  echo "$symbols" | grep -Eq '__[a-z0-9_]+_chk(@|$)' || fail "no fortified functions"
  [ $failed -eq 0 ] && echo "$program: pie, relro, now, stack protector, fortified functions"
done
exit $failed
