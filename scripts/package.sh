#!/usr/bin/env bash
# Builds the Debian package of the application.
#
# Usage: scripts/package.sh [--binary PATH] [--out DIR]
#
#   (no option)    installs what is missing (scripts/install-deps.sh), builds a
#                  Release program in build-release/ with Debian's hardening
#                  flags, and packages it. This is the package users get.
#   --binary PATH  packages an already built program instead (it is stripped
#                  into the package); the tests package build/quorvanta-signage
#                  this way rather than building a second time.
#   --out DIR      where the packages go (default: dist/).
#
# Writes to DIR:
#   quorvanta-signage_<version>_<arch>.deb  the package
#   Quorvanta_Signage_Setup.deb             the same file under the name the
#                                           update check downloads
#   linux_version.txt                       the update server's version file
#                                           for it (version, default address,
#                                           SHA-256)
#
# The version is the project's, from the project() line of CMakeLists.txt.
# Install the package with: sudo apt install ./dist/Quorvanta_Signage_Setup.deb
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; }
BINARY=""
OUT="$ROOT/dist"
# Paths given are taken from the caller's directory.
while (($#)); do
  case "$1" in
    --binary) BINARY="$(realpath -m "${2:?--binary needs a path}")"; shift 2 ;;
    --out) OUT="$(realpath -m "${2:?--out needs a directory}")"; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
cd "$ROOT"

NAME=quorvanta-signage
ID=com.orbelwerks.quorvanta.signage
VERSION=$(sed -n 's/^project(quorvanta_signage VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$VERSION" ] || { echo "no version in the project() line of CMakeLists.txt" >&2; exit 1; }
MAINTAINER=${QS_PACKAGE_MAINTAINER:-"Orbelwerks <packages@orbelwerks.example>"}

# Dates in the package (changelog, AppStream release, file times) are those of
# the commit it is built from, so the same source gives the same package.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
RELEASE_DATE=$(date -u -d "@$SOURCE_DATE_EPOCH" +%F)

if [ -z "$BINARY" ]; then
  scripts/install-deps.sh
  . scripts/env.sh
  export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
  # Without -g: the package ships the program stripped, and debug information
  # makes the build markedly slower.
  nodebug() { sed 's/\(^\| \)-g\( \|$\)/ /g'; }
  cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS | nodebug)"
  cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | nodebug)"
  # --as-needed: the package then depends only on libraries the program really uses.
  ldflags="$(dpkg-buildflags --get LDFLAGS) -Wl,--as-needed"
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQS_BUILD_TESTS=OFF \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
  cmake --build build-release --target $NAME -j"$(nproc)"
  BINARY=build-release/$NAME
fi
[ -x "$BINARY" ] || { echo "no program at $BINARY" >&2; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps strip gzip; do
  command -v $tool >/dev/null || { echo "$tool is missing (packages dpkg-dev, binutils)" >&2; exit 1; }
done

ARCH=$(dpkg --print-architecture)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PKG="$WORK/pkg"
umask 022
mkdir -p "$PKG/DEBIAN" "$PKG/usr/bin" "$PKG/usr/share/applications" "$PKG/usr/share/metainfo" \
  "$PKG/usr/share/icons/hicolor/scalable/apps" "$PKG/usr/share/man/man1" "$PKG/usr/share/doc/$NAME"

strip --strip-unneeded --remove-section=.comment --remove-section=.note -o "$PKG/usr/bin/$NAME" "$BINARY"
chmod 0755 "$PKG/usr/bin/$NAME"

P=packaging
install -m 0644 "$P/$ID.desktop" "$PKG/usr/share/applications/$ID.desktop"
sed -e "s/@VERSION@/$VERSION/g" -e "s/@RELEASE_DATE@/$RELEASE_DATE/g" "$P/$ID.metainfo.xml.in" \
  >"$PKG/usr/share/metainfo/$ID.metainfo.xml"
install -m 0644 "$P/icons/$ID.svg" "$PKG/usr/share/icons/hicolor/scalable/apps/$ID.svg"
for png in "$P"/icons/hicolor/*/apps/$ID.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  install -D -m 0644 "$png" "$PKG/usr/share/icons/hicolor/$size/apps/$ID.png"
done
gzip -9n <"$P/$NAME.1" >"$PKG/usr/share/man/man1/$NAME.1.gz"
install -m 0644 "$P/copyright" "$PKG/usr/share/doc/$NAME/copyright"
{
  echo "$NAME ($VERSION) stable; urgency=medium"
  echo
  echo "  * Release $VERSION of Quorvanta Signage."
  echo
  echo " -- $MAINTAINER  $(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$PKG/usr/share/doc/$NAME/changelog.gz"

# Shared libraries the program links, as dpkg-shlibdeps finds them (it wants a
# source package's debian/control to stand in the current directory).
mkdir -p "$WORK/src/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' $NAME $NAME >"$WORK/src/debian/control"
SHLIBS=$(cd "$WORK/src" && dpkg-shlibdeps -O -e"$PKG/usr/bin/$NAME" 2>"$WORK/shlibdeps.log") ||
  { cat "$WORK/shlibdeps.log" >&2; exit 1; }
SHLIBS=${SHLIBS#shlibs:Depends=}
# What the program starts or loads at run time besides: xdg-open for web pages
# and downloaded updates, GStreamer's plugins for video previews (WebM and Ogg
# need only base and good; H.264 and HLS need bad and libav), certificate
# authorities for the update server and mail relay, and a secret service for
# player passwords (without one the rest of the settings still save).
DEPENDS="$SHLIBS, xdg-utils, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, ca-certificates"
RECOMMENDS="gstreamer1.0-plugins-bad, gstreamer1.0-libav, gnome-keyring"

INSTALLED_SIZE=$(du -k -s --apparent-size "$PKG/usr" | cut -f1)
cat >"$PKG/DEBIAN/control" <<EOF
Package: $NAME
Version: $VERSION
Architecture: $ARCH
Maintainer: $MAINTAINER
Installed-Size: $INSTALLED_SIZE
Depends: $DEPENDS
Recommends: $RECOMMENDS
Section: graphics
Priority: optional
Description: designer for BrightSign digital signage layouts
 Quorvanta Signage designs the screen layout of BrightSign digital signage
 players on a canvas that mirrors the target screen: a background colour,
 image or live web page, HTML widgets, RSS news cards and video windows.
 .
 It compiles the design into the player program autorun.brs, uploads it
 with its images to players on the local network through their Local
 Diagnostic Web Server and reboots them.
EOF
(cd "$PKG" && find usr -type f -printf '%P\n' | LC_ALL=C sort | sed 's|^|usr/|' | xargs md5sum) >"$PKG/DEBIAN/md5sums"
chmod 0644 "$PKG/DEBIAN/control" "$PKG/DEBIAN/md5sums"

mkdir -p "$OUT"
DEB="$OUT/${NAME}_${VERSION}_${ARCH}.deb"
dpkg-deb --root-owner-group -Zxz --build "$PKG" "$DEB" >/dev/null
cp "$DEB" "$OUT/Quorvanta_Signage_Setup.deb"
SHA=$(sha256sum "$DEB" | cut -d' ' -f1)
# Second line empty: the update check then downloads Quorvanta_Signage_Setup.deb
# from the update server's usual place.
printf '%s\n\n%s\n' "$VERSION" "$SHA" >"$OUT/linux_version.txt"

echo "$DEB ($(du -k "$DEB" | cut -f1) KiB, installs $INSTALLED_SIZE KiB)"
echo "$OUT/Quorvanta_Signage_Setup.deb (the same)"
echo "Depends: $DEPENDS"
