#!/usr/bin/env bash
# The Debian package: built by CPack, its dependencies found by
# dpkg-shlibdeps, accepted by lintian without errors, and working when
# unpacked into a temporary root.
#   debian_package_test.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$WORK/cpack.log")"
debs=("$WORK"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "no single package: ${debs[*]}"
deb=${debs[0]}
echo "built $(basename "$deb")"

# The libraries the programs link to, each a dependency.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6 libqt6gui6 libfontconfig1 libxcb1 libwayland-client0; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library: $depends"
done

lintian --fail-on error --no-tag-display-limit "$deb" >"$WORK/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$WORK/lintian.log")"
grep '^[EW]:' "$WORK/lintian.log" || true

dpkg-deb -x "$deb" "$WORK/root"
expected=$("$BUILD/bin/velnor-dict" lookup house absolute zebra)
[[ -n $expected ]] || fail "the built velnor-dict finds nothing"
[[ $(cd / && "$WORK/root/usr/bin/velnor-dict" lookup house absolute zebra) == "$expected" ]] ||
  fail "the unpacked velnor-dict looks words up differently"
[[ $("$WORK/root/usr/bin/velnor-dict" --version) == "$("$BUILD/bin/velnor-dict" --version)" ]] ||
  fail "the unpacked velnor-dict --version differs"
[[ -f "$WORK/root/usr/share/applications/velnor Dictionary.desktop" ]] || fail "no menu entry in the package"
desktop-file-validate "$WORK/root/usr/share/applications/velnor Dictionary.desktop" || fail "menu entry invalid"
echo "PASS"
