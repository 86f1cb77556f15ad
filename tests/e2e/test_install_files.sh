#!/usr/bin/env bash
# Installing: `cmake --install --strip` of the build that made the program puts it, its
# desktop files, manual page and Debian documents in place, the freedesktop and AppStream
# validators accept what was installed, and `cpack -G DEB` packs the same tree with the Qt 6
# runtime packages as dependencies into a package that lintian, Debian's checker, accepts.
set -euo pipefail

LAUNCHER=${1:?usage: test_install_files.sh PATH_TO_LAUNCHER}
BUILD=$(cd "$(dirname "$LAUNCHER")" && pwd)
APP_ID=org.quarnlauncher.QuarnLauncher

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$BUILD/cmake_install.cmake" ] || fail "$BUILD is not the build folder of $LAUNCHER"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/root/usr"

cmake --install "$BUILD" --strip --prefix "$PREFIX" >"$WORK/install.log" || { cat "$WORK/install.log"; fail "cmake --install failed"; }

DESKTOP="$PREFIX/share/applications/$APP_ID.desktop"
METAINFO="$PREFIX/share/metainfo/$APP_ID.metainfo.xml"
PNG="$PREFIX/share/icons/hicolor/32x32/apps/$APP_ID.png"
SVG="$PREFIX/share/icons/hicolor/scalable/apps/$APP_ID.svg"
MAN="$PREFIX/share/man/man6/quarn-launcher.6.gz"
COPYRIGHT="$PREFIX/share/doc/quarn-launcher/copyright"
CHANGELOG="$PREFIX/share/doc/quarn-launcher/changelog.gz"
PROGRAM="$PREFIX/games/quarn-launcher"
[ -x "$PROGRAM" ] || fail "games/quarn-launcher was not installed"
for file in "$DESKTOP" "$METAINFO" "$PNG" "$SVG" "$MAN" "$COPYRIGHT" "$CHANGELOG"; do
  [ -s "$file" ] || fail "${file#"$PREFIX/"} was not installed"
done

# No symbols left: the ELF section table has no .symtab (readelf comes with binutils).
if readelf -S "$PROGRAM" | grep -q '\.symtab'; then fail "the installed program is not stripped"; fi

# The manual page is a section 6 page that names the synopsis and the exit status.
man_text=$(gzip -dc "$MAN")
grep -q '^\.TH QUARN-LAUNCHER 6 ' <<<"$man_text" || fail "the manual page is not QUARN-LAUNCHER(6)"
for heading in NAME SYNOPSIS OPTIONS 'EXIT STATUS' FILES; do
  grep -q "^\.SH \"$heading\"" <<<"$man_text" || fail "the manual page has no $heading section"
done
# gzip -9n: no file name or time stamp in the header (flags byte 0, time 0).
[ "$(od -An -tu1 -j3 -N5 "$MAN" | tr -s ' ')" = " 0 0 0 0 0" ] || fail "the manual page keeps a name or a time in its gzip header"

# The copyright file in Debian's machine-readable format, with the project's licence.
head -n1 "$COPYRIGHT" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file does not name the machine-readable format"
grep -qx 'License: GPL-3+' "$COPYRIGHT" || fail "the copyright file does not give GPL-3+"

# The metainfo names the project's licence and a screenshot of each tab from docs/.
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$METAINFO" || fail "the metainfo does not give the licence"
for shot in tab1-game tab2-advanced tab3-deathmatch tab4-about; do
  grep -q "<image>https://.*/docs/$shot.png</image>" "$METAINFO" || fail "the metainfo does not show docs/$shot.png"
  [ -f "$(dirname "$0")/../../docs/$shot.png" ] || fail "docs/$shot.png is named in the metainfo but not in the repository"
done

# The desktop entry starts the installed program for the folder it is given, claims no
# file type (a claim on folders would make it the folder opener where no default is set),
# and names the installed icon.
desktop_key() { sed -n "s/^$1=//p" "$DESKTOP" | head -n1; }
[ "$(desktop_key Exec)" = "quarn-launcher %f" ] || fail "Exec=$(desktop_key Exec), expected 'quarn-launcher %f'"
[ -x "$PREFIX/games/$(desktop_key Exec | cut -d' ' -f1)" ] || fail "Exec=$(desktop_key Exec) is not an installed program"
grep -q '^MimeType=' "$DESKTOP" && fail "the desktop entry claims $(desktop_key MimeType)"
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
  [ "$(dpkg-deb -f "$deb" Suggests)" = "chocolate-doom, freedoom" ] || fail "the .deb suggests: $(dpkg-deb -f "$deb" Suggests)"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the .deb is in section $(dpkg-deb -f "$deb" Section)"
  contents=$(dpkg-deb -c "$deb")
  for file in usr/games/quarn-launcher "usr/share/applications/$APP_ID.desktop" "usr/share/metainfo/$APP_ID.metainfo.xml" \
    "usr/share/icons/hicolor/32x32/apps/$APP_ID.png" "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" \
    usr/share/man/man6/quarn-launcher.6.gz usr/share/doc/quarn-launcher/copyright \
    usr/share/doc/quarn-launcher/changelog.gz; do
    grep -q " \./$file\$" <<<"$contents" || fail "the .deb does not hold /$file"
  done
  # Every error and warning fails; the informational tags are shown. The one expected
  # is binary-has-unneeded-section (.comment): CPack's strip removes no named section.
  if command -v lintian >/dev/null; then
    status=0
    # lintian leaves a scratch file of its own (mldbm-elf-*) in TMPDIR.
    TMPDIR="$WORK" lintian --fail-on error,warning --info "$deb" >"$WORK/lintian.txt" 2>&1 || status=$?
    grep -v 'running with root privileges' "$WORK/lintian.txt" || true
    [ $status -eq 0 ] || fail "lintian rejects the .deb"
  else
    missing+=(lintian)
  fi
else
  missing+=(dpkg-dev)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: the installed files are in place, but ${missing[*]} is not installed to check them (scripts/test installs it)"
  exit 77
fi
echo "PASS: installed tree and .deb are complete and valid"
