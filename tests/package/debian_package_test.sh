#!/bin/sh
# The Debian package as `make deb` builds it: named
# quorvane_<version>_<arch>.deb, Depends from the linked libraries plus a CJK
# font and the X11 platform plugin, Recommends Qt's translations, and no
# lintian error. A lintian warning fails too unless the README names it
# (with its reason).
#   debian_package_test.sh BUILD_DIR
set -u
build=$(realpath "$1")
readme="$(dirname "$0")/../../README.md"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v $tool >/dev/null || { echo "$tool missing"; exit 77; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$out/quorvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$out"; echo "no $deb"; exit 1; }

echo "== control"
dpkg-deb -f "$deb" Package Version Architecture Section Priority Maintainer Depends
depends=$(dpkg-deb -f "$deb" Depends)
for needed in "fonts-wqy-microhei | fonts-noto-cjk" "qt6-qpa-plugins" "libqt6widgets6 " "libqt6gui6 " "libjpeg62-turbo " "zlib1g " "libdeflate0 " "libc6 "; do
  case ", $depends" in *", $needed"*) ;; *) fail "Depends lacks '$needed'" ;; esac
done

# Qt's own translations give the file dialogs the window's language.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
case ", $recommends," in *", qt6-translations-l10n,"*) ;; *) fail "Recommends lacks qt6-translations-l10n" ;; esac

echo "== lintian"
lintian --info "$deb" >"$out/lintian.log" 2>&1
grep -v "running with root privileges" "$out/lintian.log"
grep -q "^E: " "$out/lintian.log" && fail "lintian reports errors"
grep -E "hardening-no-[a-z-]*" "$out/lintian.log" && fail "lintian finds hardening missing"
for tag in $(sed -n 's/^W: [^ ]* \([a-z0-9-]*\).*/\1/p' "$out/lintian.log" | sort -u); do
  grep -q -F "$tag" "$readme" || fail "lintian warning $tag is not named in the README"
done
exit $failed
