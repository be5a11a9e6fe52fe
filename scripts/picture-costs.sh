#!/usr/bin/env bash
# The costliest inputs of a fuzzing corpus: decodes every file in the given
# folders with `quorvane-picture decode FILE /dev/null` (a whole process)
# and prints, per picture kind, the slowest file and the one with the
# largest peak memory.
#   scripts/picture-costs.sh TOOL FOLDER...
set -euo pipefail
TOOL="$1"
shift
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
find "$@" -type f ! -name 'README*' -print0 | while IFS= read -r -d '' file; do
  kind="$("$TOOL" kind "$file" 2>/dev/null || echo unreadable)"
  # seconds, peak resident kilobytes
  cost="$( { /usr/bin/time -f '%e %M' "$TOOL" decode "$file" /dev/null > /dev/null 2> /dev/null; } 2>&1 | tail -n 1)"
  echo "$kind $cost $(stat -c %s "$file") $file" >> "$results"
done
echo "files: $(wc -l < "$results")"
printf '%-14s %-44s %s\n' kind "slowest (s, bytes, file)" "largest peak (MiB, bytes, file)"
for kind in $(cut -d' ' -f1 "$results" | sort -u); do
  slow="$(awk -v k="$kind" '$1 == k' "$results" | sort -k2,2gr | head -n 1 | awk '{printf "%.2f s, %d B, %s", $2, $4, $5}')"
  big="$(awk -v k="$kind" '$1 == k' "$results" | sort -k3,3nr | head -n 1 | awk '{printf "%.0f MiB, %d B, %s", $3 / 1024, $4, $5}')"
  printf '%-14s %-44s %s\n' "$kind" "$slow" "$big"
done
