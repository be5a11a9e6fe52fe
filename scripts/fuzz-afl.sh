#!/usr/bin/env bash
# A second fuzzer on the picture decoders: builds the decode target with
# AFL++ (afl-clang-fast, AddressSanitizer and UBSan) in build-afl/ and runs
# afl-fuzz on it for SECONDS seconds (default 60), seeded with the small
# shared test pictures. Crashes and hangs are kept in
# build-afl/findings/default/{crashes,hangs}/; the script then exits 1.
# Exit 2: AFL++ is missing or the target could not be built.
set -euo pipefail

SECONDS_TOTAL="${1:-60}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-afl"
PICTURES="$ROOT/../shared/corpus/pictures"
JOBS="${JOBS:-2}"

if ! command -v afl-fuzz > /dev/null || ! command -v afl-clang-fast++ > /dev/null; then
  echo "fuzz-afl.sh: AFL++ is not installed (Debian package afl++)" >&2
  exit 2
fi
if [[ -f "$BUILD/CMakeCache.txt" ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*afl-clang-fast' "$BUILD/CMakeCache.txt"; then
  rm -rf "$BUILD/CMakeCache.txt" "$BUILD/CMakeFiles"
fi
mkdir -p "$BUILD"
CC=afl-clang-fast CXX=afl-clang-fast++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_FUZZ=ON -DQV_WITH_GUI=OFF -DQV_TESTS=OFF > "$BUILD/configure.log" 2>&1 || { cat "$BUILD/configure.log"; exit 2; }
cmake --build "$BUILD" --target fuzz_decode_picture -j"$JOBS" > "$BUILD/build.log" 2>&1 || { tail -n 20 "$BUILD/build.log"; exit 2; }

# AFL works best from small seeds.
seeds="$BUILD/seeds"
mkdir -p "$seeds"
if [[ -d "$PICTURES" ]]; then
  find "$PICTURES" -type f -size -64k -exec cp -n -t "$seeds" {} +
fi
if [[ -z "$(ls -A "$seeds")" ]]; then
  printf 'GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;' > "$seeds/tiny.gif"
fi

findings="$BUILD/findings"
# Resume where an earlier run stopped.
input="$seeds"
[[ -d "$findings/default/queue" ]] && input=-

# A single allocation beyond the largest picture's is a finding, not a refusal.
export ASAN_OPTIONS="abort_on_error=1:symbolize=0:detect_leaks=0:max_allocation_size_mb=4000:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1
set +e
afl-fuzz -i "$input" -o "$findings" -m none -t 10000 -V "$SECONDS_TOTAL" -- "$BUILD/fuzz/fuzz_decode_picture" \
  > "$BUILD/afl.log" 2>&1
code=$?
set -e
stats="$findings/default/fuzzer_stats"
[[ -f "$stats" ]] && grep -E '^(run_time|execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs|bitmap_cvg) ' "$stats"
found="$(find "$findings/default/crashes" "$findings/default/hangs" -type f ! -name README.txt 2>/dev/null | wc -l)"
if [[ $code -ne 0 || $found -gt 0 ]]; then
  echo "!! afl-fuzz found a problem or failed (exit $code, $found crashes and hangs); log: $BUILD/afl.log"
  exit 1
fi
echo "   no crash, no hang"
