#!/usr/bin/env bash
# Installing: `cmake --install` of the build that made the program puts it and its desktop
# files in place, the freedesktop and AppStream validators accept what was installed, and
# `cpack -G DEB` packs the same tree with the Qt 6 runtime packages as dependencies.
set -euo pipefail

LAUNCHER=${1:?usage: test_install_files.sh PATH_TO_LAUNCHER}
BUILD=$(cd "$(dirname "$LAUNCHER")" && pwd)
APP_ID=org.quarnlauncher.QuarnLauncher

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$BUILD/cmake_install.cmake" ] || fail "$BUILD is not the build folder of $LAUNCHER"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/root/usr"

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || { cat "$WORK/install.log"; fail "cmake --install failed"; }

DESKTOP="$PREFIX/share/applications/$APP_ID.desktop"
METAINFO="$PREFIX/share/metainfo/$APP_ID.metainfo.xml"
PNG="$PREFIX/share/icons/hicolor/32x32/apps/$APP_ID.png"
SVG="$PREFIX/share/icons/hicolor/scalable/apps/$APP_ID.svg"
[ -x "$PREFIX/bin/quarn-launcher" ] || fail "bin/quarn-launcher was not installed"
for file in "$DESKTOP" "$METAINFO" "$PNG" "$SVG"; do
  [ -s "$file" ] || fail "${file#"$PREFIX/"} was not installed"
done

# The desktop entry starts the installed program and names the installed icon.
desktop_key() { sed -n "s/^$1=//p" "$DESKTOP" | head -n1; }
[ -x "$PREFIX/bin/$(desktop_key Exec | cut -d' ' -f1)" ] || fail "Exec=$(desktop_key Exec) is not an installed program"
[ "$(desktop_key Icon)" = "$APP_ID" ] || fail "Icon=$(desktop_key Icon), expected $APP_ID"

# The hicolor theme finds an icon by its folder; a 32x32 folder must hold a 32 x 32 PNG.
read -r -a ihdr < <(od -An -tu1 -j12 -N12 "$PNG")
[ "$(printf '%b' "$(printf '\\%03o' "${ihdr[@]:0:4}")")" = IHDR ] || fail "the 32x32 icon is not a PNG"
width=$(( (ihdr[4] << 24) + (ihdr[5] << 16) + (ihdr[6] << 8) + ihdr[7] ))
height=$(( (ihdr[8] << 24) + (ihdr[9] << 16) + (ihdr[10] << 8) + ihdr[11] ))
{ [ "$width" -eq 32 ] && [ "$height" -eq 32 ]; } || fail "the 32x32 icon is $width x $height"
grep -q '<svg' "$SVG" || fail "the scalable icon is not an SVG"

missing=()
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$DESKTOP" || fail "desktop-file-validate rejects the desktop entry"
else
  missing+=(desktop-file-validate)
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$METAINFO" || fail "appstreamcli rejects the metainfo file"
  # The whole tree: the metainfo's launchable must name the installed desktop entry.
  appstreamcli validate-tree --no-net "$WORK/root" || fail "appstreamcli rejects the installed tree"
else
  missing+=(appstreamcli)
fi
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1 \
    || { cat "$WORK/cpack.log"; fail "cpack -G DEB failed"; }
  deb=$(find "$WORK/deb" -maxdepth 1 -name 'quarn-launcher_*.deb' | head -n1)
  [ -n "$deb" ] || fail "cpack made no quarn-launcher .deb"
  depends=$(dpkg-deb -f "$deb" Depends)
  for package in libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ",$depends," =~ [,\ ]${package}[,\ ] ]] || fail "the .deb does not depend on $package: $depends"
  done
  contents=$(dpkg-deb -c "$deb")
  for file in usr/bin/quarn-launcher "usr/share/applications/$APP_ID.desktop" "usr/share/metainfo/$APP_ID.metainfo.xml" \
    "usr/share/icons/hicolor/32x32/apps/$APP_ID.png" "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"; do
    grep -q " \./$file\$" <<<"$contents" || fail "the .deb does not hold /$file"
  done
else
  missing+=(dpkg-dev)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: the installed files are in place, but ${missing[*]} is not installed to check them (scripts/test installs it)"
  exit 77
fi
echo "PASS: installed tree and .deb are complete and valid"
