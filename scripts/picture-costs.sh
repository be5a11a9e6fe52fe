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
trap 'rm -f "$results" "$results.time"' EXIT
find "$@" -type f ! -name 'README*' -print0 | while IFS= read -r -d '' file; do
  kind="$("$TOOL" kind "$file" 2>/dev/null || echo unreadable)"
  # seconds, peak resident kilobytes; a refusal (exit 1) is measured as well
  /usr/bin/time -o "$results.time" -f '%e %M' "$TOOL" decode "$file" /dev/null > /dev/null 2>&1 || true
  cost="$(tail -n 1 "$results.time")"
  echo "$kind $cost $(stat -c %s "$file") $file" >> "$results"
done
echo "files: $(wc -l < "$results")"
printf '%-14s %-60s %s\n' kind "slowest (s, bytes, file)" "largest peak (MiB, bytes, file)"
# Lines: kind seconds peak-KiB bytes file. First line per kind after sorting wins.
sort -k1,1 -k2,2gr "$results" | awk '!seen[$1]++ { printf "%s %.2f s, %d B, %s\n", $1, $2, $4, $5 }' > "$results.slow"
sort -k1,1 -k3,3nr "$results" | awk '!seen[$1]++ { printf "%s %.0f MiB, %d B, %s\n", $1, $3 / 1024, $4, $5 }' > "$results.big"
join "$results.slow" "$results.big" -j 1 -t ' ' 2> /dev/null | awk '{
  slow = $2 " " $3 " " $4 " " $5 " " $6; big = $7 " " $8 " " $9 " " $10 " " $11
  printf "%-14s %-60s %s\n", $1, slow, big }'
rm -f "$results.slow" "$results.big"
