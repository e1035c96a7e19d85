#!/usr/bin/env bash
# build_deb.sh BUILD_DIR OUT_DIR: packs what `make install` puts under /usr
# into OUT_DIR/kalvor02_VERSION_ARCH.deb, with stripped binaries, the
# dependencies their libraries call for, a compressed manual page, the
# copyright file and the changelog. Every time stamp is SOURCE_DATE_EPOCH
# (by default the date of the changelog's last entry), so that the same build
# gives the same package byte for byte.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
logged=$(dpkg-parsechangelog -l "$here/changelog" -S Version)
if [ "$version" != "$logged" ]; then
  echo "build_deb.sh: the program is version $version, the changelog's last entry $logged" >&2
  exit 1
fi
: "${SOURCE_DATE_EPOCH:=$(dpkg-parsechangelog -l "$here/changelog" -S Timestamp)}"
export SOURCE_DATE_EPOCH
arch=$(dpkg --print-architecture)
deb=$out/kalvor02_${version}_${arch}.deb

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root

# The install manifest of a real `make install` is kept as it was.
manifest=$build/install_manifest.txt
[ -f "$manifest" ] && cp "$manifest" "$stage/manifest"
DESTDIR=$root cmake --install "$build" --prefix /usr >"$stage/install.log" 2>&1 || {
  cat "$stage/install.log" >&2
  exit 1
}
rm -f "$manifest"
[ -f "$stage/manifest" ] && cp "$stage/manifest" "$manifest"

# Debian's usual stripping: no symbols, comments or notes beyond what linking needs.
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/kalvor02" "$root/usr/bin/kalvor02-issue"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root"/usr/lib/kalvor02/*.so

doc=$root/usr/share/doc/kalvor02
mkdir -p "$doc"
cp "$here/copyright" "$doc/copyright"
gzip -9n <"$here/changelog" >"$doc/changelog.gz"
find "$root/usr/share/man" -type f -exec gzip -9n {} +

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/kalvor02" "$root/usr/bin/kalvor02-issue"

# The libraries the binaries need, as dpkg-shlibdeps finds them. The window
# module takes the emulated PC from the program that loads it, so those
# symbols are found in no library, which is as it should be. espeak-ng, loaded
# only to read aloud, is recommended below. libpng, which the program loads
# only to write a picture, comes in through kalvor02-issue, which links it.
mkdir -p "$stage/debian" "$root/DEBIAN"
printf 'Source: kalvor02\n\nPackage: kalvor02\nArchitecture: any\n' >"$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O --warnings=0 root/usr/bin/kalvor02 root/usr/bin/kalvor02-issue \
  root/usr/lib/kalvor02/kalvor02-window.so | sed -n 's/^shlibs:Depends=//p')
size=$(du -k -s --apparent-size "$root/usr" | cut -f1)

cat >"$root/DEBIAN/control" <<EOF
Package: kalvor02
Version: $version
Architecture: $arch
Maintainer: kalvor02 developers <kalvor02@example.org>
Installed-Size: $size
Depends: $depends
Recommends: xdg-utils, libespeak-ng1, espeak-ng-data
Section: misc
Priority: optional
Description: reader of the electronic magazine %[kal-vor]% #02
 Shows issue #02 of the Hungarian electronic magazine %[kal-vor]% as it
 was meant to be read: 640x480 pixels in 256 colours, a main menu,
 articles page by page, links and pictures, full-text search, ten
 bookmarks kept between runs, export of an article as plain text, and a
 boss key. The texts and messages are Hungarian.
 .
 The package also holds kalvor02-issue, the command that makes, checks
 and packs an issue of one's own.
EOF
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
