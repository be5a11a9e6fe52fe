#!/usr/bin/env bash
# Whole processes, side by side: `quorvane-picture decode FILE /dev/null`
# against a small program calling a peer library on the same file and
# writing the same PPM to /dev/null. Runs alternate between the two in
# rounds (hyperfine), warm (the file in the page cache) and cold (the file
# dropped from the page cache before every run; programs and libraries stay
# cached). Prints medians of wall time and the ratio tool / peer beside its
# target, and the ratio of CPU time (user + system), which a busy machine
# disturbs less.
#
#   bench/process/whole_process.sh BUILD_DIR [ROUNDS]
set -euo pipefail

BUILD="${1:?usage: whole_process.sh BUILD_DIR [ROUNDS]}"
ROUNDS="${2:-5}"
TOOL="$BUILD/quorvane-picture"
PROGRAMS="$BUILD/bench/process"
INPUTS="$PROGRAMS/inputs"
TILESET="$BUILD/generated/default_tileset.gif"

for tool in hyperfine python3; do
  command -v "$tool" > /dev/null || { echo "whole_process.sh: $tool is missing (make setup installs it)" >&2; exit 2; }
done
mkdir -p "$INPUTS"
[[ -f "$INPUTS/png-photo-4096.png" ]] || "$PROGRAMS/write-bench-inputs" "$INPUTS" "$TILESET"

# name | file | peer program | target ratio
cases=(
  "BMP 4096x4096 24-bit|$INPUTS/bmp-4096.bmp|peer-stb|0.30"
  "JPEG 4096x4096|$INPUTS/jpeg-4096.jpg|peer-libjpeg|0.75"
  "GIF 2048x2048|$INPUTS/gif-2048.gif|peer-giflib|0.65"
  "tileset GIF 640x1408|$TILESET|peer-giflib|0.80"
  "tileset PNG 4096 RGBA|$INPUTS/png-tileset-4096.png|peer-libpng|0.45"
  "tileset PNG 4096 RGBA|$INPUTS/png-tileset-4096.png|peer-stb|0.45"
  "photo PNG 4096 RGB|$INPUTS/png-photo-4096.png|peer-libpng|0.60"
  "photo PNG 4096 RGB|$INPUTS/png-photo-4096.png|peer-stb|0.75"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both sides must write the same picture, or the comparison means nothing.
for c in "${cases[@]}"; do
  IFS='|' read -r name file peer target <<< "$c"
  "$TOOL" decode "$file" "$work/tool.ppm"
  "$PROGRAMS/$peer" "$file" "$work/peer.ppm"
  cmp -s "$work/tool.ppm" "$work/peer.ppm" || { echo "whole_process.sh: $name: $peer writes a different PPM" >&2; exit 1; }
done
rm -f "$work"/*.ppm

measure() {  # measure MODE NAME FILE PEER
  local mode=$1 name=$2 file=$3 peer=$4 round
  local tool=(-n tool "$TOOL decode $file /dev/null")
  local other=(-n peer "$PROGRAMS/$peer $file /dev/null")
  local options=(-N --style none --runs 4 --warmup 1)
  [[ $mode == cold ]] && options=(-N --style none --runs 2 --prepare "$PROGRAMS/evict-from-cache $file")
  for ((round = 0; round < ROUNDS; ++round)); do
    # Alternate which side goes first, so neither always follows the other.
    if ((round % 2 == 0)); then
      order=("${tool[@]}" "${other[@]}")
    else
      order=("${other[@]}" "${tool[@]}")
    fi
    # hyperfine's warnings about outliers would cut through the table; show
    # what it says only when it fails.
    hyperfine "${options[@]}" --export-json "$work/$mode-$round.json" "${order[@]}" > /dev/null 2> "$work/hyperfine.err" ||
      { cat "$work/hyperfine.err" >&2; exit 1; }
  done
}

report() {  # report MODE NAME PEER TARGET
  python3 - "$@" "$work" << 'EOF'
import glob, json, statistics, sys
mode, name, peer, target, work = sys.argv[1:6]
times = {"tool": [], "peer": []}
cpu = {"tool": [], "peer": []}  # mean user + system time of each round
for path in glob.glob(f"{work}/{mode}-*.json"):
    for result in json.load(open(path))["results"]:
        times[result["command"]] += result["times"]
        cpu[result["command"]].append(result["user"] + result["system"])
tool = statistics.median(times["tool"]) * 1000
other = statistics.median(times["peer"]) * 1000
ratio = tool / other
cpuRatio = statistics.median(cpu["tool"]) / statistics.median(cpu["peer"])
verdict = "meets" if ratio <= float(target) else "MISSES"
print(f"{name:22} {mode:4}  quorvane-picture {tool:7.1f} ms   {peer:12} {other:7.1f} ms   "
      f"ratio {ratio:4.2f}  target <= {target} {verdict:6}  (CPU time ratio {cpuRatio:4.2f}; "
      f"{len(times['tool'])}+{len(times['peer'])} runs)")
EOF
}

echo "== whole process: quorvane-picture decode FILE /dev/null vs a peer program (medians, $ROUNDS alternating rounds)"
for mode in warm cold; do
  for c in "${cases[@]}"; do
    IFS='|' read -r name file peer target <<< "$c"
    rm -f "$work"/*.json
    measure "$mode" "$name" "$file" "$peer"
    report "$mode" "$name" "$peer" "$target"
  done
done
