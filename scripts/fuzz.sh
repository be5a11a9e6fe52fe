#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for
# SECONDS seconds (default 60), one after another, from the target's corpus
# in build-fuzz/corpus/<target>/ (seeded with the picture writers' files, the
# shared test pictures, the minimised corpus of fuzz/corpus/<target>/ and the
# inputs kept in fuzz/found/<target>/). Inputs that crash, hang or blow the
# memory limit are kept in build-fuzz/crashes/<target>/; the script then
# exits 1 and says how to keep each in fuzz/found/<target>/, where the tests
# replay it once the fault is fixed. Exit 2: a target could not be built.
#
#   scripts/fuzz.sh [--refresh-corpus] [SECONDS]
#
# --refresh-corpus: fuzz from a fresh corpus in build-fuzz/own/<target>/
# seeded only from this tree (the picture writers' files, the PPMs below,
# fuzz/corpus/<target>/ and fuzz/found/<target>/), with small inputs, and
# minimise what it reaches into fuzz/corpus/<target>/ (libFuzzer -merge=1),
# for a target that found no problem. The shared test pictures never go
# into the tree.
set -euo pipefail

REFRESH=0
if [[ "${1:-}" == --refresh-corpus ]]; then
  REFRESH=1
  shift
fi
SECONDS_PER_TARGET="${1:-60}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
PICTURES="$ROOT/../shared/corpus/pictures"
# FUZZ_TARGETS="fuzz_decode_picture" runs only that one.
read -r -a TARGETS <<< "${FUZZ_TARGETS:-fuzz_decode_picture fuzz_decode_rows fuzz_decode_png fuzz_decode_webp fuzz_read_ppm}"
SEED_WRITER=write-fuzz-seeds
JOBS="${JOBS:-2}"

declare -A MAX_LEN=([fuzz_decode_picture]=300000 [fuzz_decode_rows]=300000 [fuzz_decode_png]=300000 [fuzz_decode_webp]=300000 [fuzz_read_ppm]=65536)
# The corpus in the tree is replayed by every test run: small inputs only.
declare -A TREE_MAX_LEN=([fuzz_decode_picture]=8192 [fuzz_decode_rows]=8192 [fuzz_decode_png]=8192 [fuzz_decode_webp]=8192 [fuzz_read_ppm]=4096)

# A build folder configured with another compiler cannot be switched in place.
if [[ -f "$BUILD/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$BUILD/CMakeCache.txt"; then
  rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
fi
mkdir -p "$BUILD"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_FUZZ=ON -DQV_WITH_GUI=OFF -DQV_TESTS=OFF > "$BUILD/configure.log" 2>&1 || {
  cat "$BUILD/configure.log"; exit 2; }

cmake --build "$BUILD" --target "$SEED_WRITER" -j"$JOBS" > "$BUILD/build-$SEED_WRITER.log" 2>&1 || {
  echo "fuzz.sh: $SEED_WRITER could not be built (see $BUILD/build-$SEED_WRITER.log)" >&2; exit 2; }

built=()
missing=()
for target in "${TARGETS[@]}"; do
  if cmake --build "$BUILD" --target "$target" -j"$JOBS" > "$BUILD/build-$target.log" 2>&1; then
    built+=("$target")
  else
    echo "fuzz.sh: $target could not be built (see $BUILD/build-$target.log)" >&2
    tail -n 20 "$BUILD/build-$target.log" >&2
    missing+=("$target")
  fi
done

# Seeds: one small file of every kind from the picture writers, every test
# picture (not for the corpus in the tree), and a few PPMs written here.
seed_pictures() {
  local corpus="$1"
  "$BUILD/fuzz/$SEED_WRITER" "$corpus"
  if [[ $REFRESH -eq 1 ]]; then
    return
  elif [[ -d "$PICTURES" ]]; then
    find "$PICTURES" -type f -exec cp -n -t "$corpus" {} +
  else
    echo "fuzz.sh: $PICTURES not found; fuzzing from an empty corpus" >&2
  fi
}

# The writers' WebP seeds (the shared test pictures hold none).
seed_webps() {
  local corpus="$1" all
  all="$(mktemp -d)"
  "$BUILD/fuzz/$SEED_WRITER" "$all"
  cp -n -t "$corpus" "$all"/*.webp
  rm -rf "$all"
}

# The PNG seeds of the writers and every PNG test picture (the writers' alone
# for the corpus in the tree).
seed_pngs() {
  local corpus="$1" all
  all="$(mktemp -d)"
  seed_pictures "$all"
  find "$all" -type f -name '*.png' -exec cp -n -t "$corpus" {} +
  rm -rf "$all"
}

seed_ppms() {
  local corpus="$1"
  printf 'P6\n2 2\n255\n\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff' > "$corpus/seed-2x2.ppm"
  printf 'P6 3 1 15 \x0f\x00\x00\x07\x07\x07\x00\x00\x0f' > "$corpus/seed-maxval15.ppm"
  printf 'P6\n# a comment\n1 1\n# another\n255\n\x10\x20\x30' > "$corpus/seed-comments.ppm"
  printf 'P6\n1 1\n1\n\x01\x00\x01' > "$corpus/seed-maxval1.ppm"
  printf 'P6\n1 1\n65535\n\x01\x00\x02\x00\x03\x00' > "$corpus/seed-16bit.ppm"
  printf 'P6\n4 2\n255\nabcdefghijklmnopqrstuvwx' > "$corpus/seed-4x2.ppm"
  printf 'P3\n1 1\n255\n1 2 3\n' > "$corpus/seed-ascii.ppm"
}

# The minimised corpus and the found inputs the tests replay.
seed_from_tree() {
  local corpus="$1" target="$2" dir
  for dir in "$ROOT/fuzz/corpus/$target" "$ROOT/fuzz/found/$target"; do
    if [[ -d "$dir" ]]; then
      find "$dir" -maxdepth 1 -type f -exec cp -n -t "$corpus" {} +
    fi
  done
}

# Undefined behaviour stops the run (the targets are built without recovery);
# show where it happened.
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# Large pictures freed long ago would otherwise stay in the sanitizer's
# caches and creep up to the memory limit, posing as a leak of the decoder.
export ASAN_OPTIONS="quarantine_size_mb=64:allocator_release_to_os_interval_ms=500${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

status=0
for target in "${built[@]}"; do
  if [[ $REFRESH -eq 1 ]]; then
    corpus="$BUILD/own/$target"
    max_len="${TREE_MAX_LEN[$target]}"
    rm -rf "$corpus"
  else
    corpus="$BUILD/corpus/$target"
    max_len="${MAX_LEN[$target]}"
  fi
  crashes="$BUILD/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  case "$target" in
    fuzz_decode_picture | fuzz_decode_rows) seed_pictures "$corpus" ;;
    fuzz_decode_png) seed_pngs "$corpus" ;;
    fuzz_read_ppm) seed_ppms "$corpus" ;;
    fuzz_decode_webp) seed_webps "$corpus" ;;
  esac
  seed_from_tree "$corpus" "$target"
  before="$(find "$crashes" -type f | sort)"
  log="$BUILD/$target.log"
  echo "== $target: ${SECONDS_PER_TARGET}s, corpus $(find "$corpus" -type f | wc -l) files"
  set +e
  "$BUILD/fuzz/$target" "$corpus" \
    -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=6000 -malloc_limit_mb=4000 -timeout=30 -max_len="$max_len" \
    -artifact_prefix="$crashes/" -print_final_stats=1 > "$log" 2>&1
  code=$?
  set -e
  found="$(comm -13 <(echo "$before") <(find "$crashes" -type f | sort) | sed '/^$/d')"
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
  if [[ $code -ne 0 || -n "$found" ]]; then
    status=1
    echo "!! $target found a problem (exit $code); log: $log"
    grep -E 'ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error|fuzz check failed|Test unit written to' "$log" | head -n 10 || true
    echo "   reproduce: $BUILD/fuzz/$target <input from $crashes/>"
    echo "   once it is fixed, keep every input it found; the tests replay them:"
    echo "     mkdir -p $ROOT/fuzz/found/$target"
    while read -r input; do
      if [[ -n "$input" ]]; then echo "     cp $input $ROOT/fuzz/found/$target/"; fi
    done <<< "$found"
  else
    echo "   no crash"
    if [[ $REFRESH -eq 1 ]]; then
      # A small set of inputs that reaches every edge the run reached (not
      # every hit count of it: that would keep two to three times the files).
      merged="$BUILD/own/$target.merged"
      rm -rf "$merged"
      mkdir -p "$merged"
      "$BUILD/fuzz/$target" -merge=1 -use_counters=0 -max_len="$max_len" \
        -rss_limit_mb=6000 -malloc_limit_mb=4000 -timeout=30 \
        "$merged" "$corpus" > "$BUILD/$target.merge.log" 2>&1 || {
        echo "!! $target: the merge failed; log: $BUILD/$target.merge.log"; status=1; continue; }
      rm -rf "$ROOT/fuzz/corpus/$target"
      mkdir -p "$ROOT/fuzz/corpus"
      mv "$merged" "$ROOT/fuzz/corpus/$target"
      echo "   fuzz/corpus/$target: $(find "$ROOT/fuzz/corpus/$target" -type f | wc -l) files," \
        "$(find "$ROOT/fuzz/corpus/$target" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }') bytes"
    fi
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "fuzz.sh: not fuzzed: ${missing[*]}" >&2
  [[ $status -eq 0 ]] && status=2
fi
exit $status
