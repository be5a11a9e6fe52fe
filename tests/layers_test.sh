#!/bin/sh
# The layer check passes on the tree and fails on an include that points up.
#   layers_test.sh SOURCE_DIR CMAKE
source_dir="$1"
cmake="$2"
script="$source_dir/cmake/CheckLayers.cmake"
"$cmake" -DSOURCE_DIR="$source_dir" -P "$script" || { echo "FAIL: the tree itself breaks the layers"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for pair in "picture editor" "editor document" "editor gui" "document gui" "gui app"; do
  set -- $pair
  rm -rf "$work"/*
  mkdir -p "$work/$1" "$work/$2"
  printf '#include <vector>\n#include "%s/Below.h"\n#include "%s/Above.h"\n' "$1" "$2" > "$work/$1/Low.cpp"
  if "$cmake" -DSOURCE_DIR="$work" -P "$script" >/dev/null 2>&1; then
    echo "FAIL: $1/ including $2/ passed the check"; exit 1
  fi
  # The other way round is allowed.
  printf '#include "%s/Low.h"\n' "$1" > "$work/$2/High.cpp"
  rm "$work/$1/Low.cpp"
  "$cmake" -DSOURCE_DIR="$work" -P "$script" >/dev/null 2>&1 || { echo "FAIL: $2/ including $1/ was refused"; exit 1; }
done
echo "layers: ok"
