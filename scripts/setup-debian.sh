#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (with the
# argument fuzz, the fuzzers' too), and only those that are missing: quick
# when everything is there already.
set -euo pipefail
packages=(
  cmake make g++ pkg-config clang-format clang-tidy
  qt6-base-dev libjpeg62-turbo-dev zlib1g-dev libdeflate-dev libpng-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libbenchmark-dev libstb-dev libgif-dev hyperfine python3
  xvfb xdotool x11-utils imagemagick fonts-wqy-microhei openbox
  dpkg-dev file man-db desktop-file-utils appstream lintian
  python3-pyatspi at-spi2-core dbus-daemon
  weston qt6-wayland
  libwebp-dev
)
# `setup-debian.sh fuzz`: also the fuzzers (libFuzzer with clang, AFL++).
if [[ "${1:-}" == fuzz ]]; then
  packages+=(clang libclang-rt-dev afl++)
fi
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
