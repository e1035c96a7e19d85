#!/usr/bin/env bash
# Builds the Debian package from the build, checks what it holds and its
# control fields, builds it again to see that it comes out the same, installs
# it into a temporary root, runs the installed program there headless with a
# script, removes it again, and lets lintian judge it.
#   deb_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1 source=$2
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $1"
  failed=1
}
for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (make test installs dpkg-dev)"; exit 1; }
done

# Two builds at the same time stamp give the same bytes.
export SOURCE_DATE_EPOCH=1700000000
deb=$("$source/desktop/deb/build_deb.sh" "$build" "$tmp/first" 2>"$tmp/build.log") ||
  { cat "$tmp/build.log"; exit 1; }
again=$("$source/desktop/deb/build_deb.sh" "$build" "$tmp/second" 2>>"$tmp/build.log") ||
  { cat "$tmp/build.log"; exit 1; }
cmp -s "$deb" "$again" || fail "two builds of the package differ"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "kalvor02_${version}_${arch}.deb" ] || fail "package named $(basename "$deb")"

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kalvor02 ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the program is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[[ "$(field Installed-Size)" =~ ^[0-9]+$ ]] || fail "Installed-Size: $(field Installed-Size)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
for library in libc6 libstdc++6 libpng16-16 libsdl2-2.0-0; do
  field Depends | grep -q "\b$library\b" || fail "Depends lacks $library: $(field Depends)"
done
# Reading aloud loads espeak-ng when first asked; the program runs without it.
for package in libespeak-ng1 espeak-ng-data; do
  field Recommends | grep -q "\b$package\b" || fail "Recommends lacks $package: $(field Recommends)"
done

# What it holds: the files of `make install`, under /usr, with the manual
# pages compressed, and the package's documents.
dpkg-deb --contents "$deb" >"$tmp/contents"
awk '{print $6}' "$tmp/contents" | sed 's|^\./|/|' >"$tmp/paths"
for path in /usr/bin/kalvor02 /usr/bin/kalvor02-issue /usr/lib/kalvor02/kalvor02-window.so \
  /usr/share/kalvor02/kalvor02.DAT /usr/share/applications/kalvor02.desktop \
  /usr/share/metainfo/hu.kalvor.kalvor02.metainfo.xml /usr/share/man/man6/kalvor02.6.gz \
  /usr/share/man/man1/kalvor02-issue.1.gz /usr/share/icons/hicolor/256x256/apps/kalvor02.png \
  /usr/share/icons/hicolor/16x16/apps/kalvor02.png /usr/share/doc/kalvor02/copyright \
  /usr/share/doc/kalvor02/changelog.gz; do
  grep -qx "$path" "$tmp/paths" || fail "the package lacks $path"
done
grep -v '^/usr/\|^/$' "$tmp/paths" && fail "files outside /usr"
grep -q 'icons.stamp' "$tmp/paths" && fail "the build's stamp is packed"
grep -v " 2023-11-14 " "$tmp/contents" && fail "time stamps other than SOURCE_DATE_EPOCH"
grep -v ' root/root ' "$tmp/contents" && fail "files not owned by root"

dpkg-deb -x "$deb" "$tmp/tree"
for binary in usr/bin/kalvor02 usr/bin/kalvor02-issue usr/lib/kalvor02/kalvor02-window.so; do
  readelf -S "$tmp/tree/$binary" | grep -q -E '\.symtab|\.debug_' && fail "$binary is not stripped"
done
zcat "$tmp/tree/usr/share/man/man6/kalvor02.6.gz" | grep -q '^\.SH KEYS' || fail "the manual page is not there"

# Installed as dpkg installs it (as root; otherwise the unpacked tree stands
# in for it), and run from there as a new user.
root=$tmp/root
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
  touch "$root/var/lib/dpkg/status"
  dpkg --root="$root" --force-depends --log=/dev/null -i "$deb" >"$tmp/dpkg.log" 2>&1 ||
    fail "dpkg -i: $(cat "$tmp/dpkg.log")"
else
  cp -a "$tmp/tree" "$root"
fi
mkdir -p "$tmp/home" "$tmp/out" "$tmp/elsewhere"
(cd "$tmp/elsewhere" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$tmp/home" "$root/usr/bin/kalvor02" --headless \
  "--script=$source/tests/install/store_bookmark.txt" "--shots=$tmp/out") >"$tmp/run.out" 2>"$tmp/run.err" ||
  fail "the installed program: exit $?: $(cat "$tmp/run.err")"
stored=$(cat "$tmp/out/stored.txt" 2>/dev/null)
[ -n "$stored" ] && [ "$stored" != "$(cat "$tmp/out/menu.txt" 2>/dev/null)" ] ||
  fail "the installed program did not open the article"
[ -f "$tmp/home/.local/share/kalvor02/drive-c/kalvor02.CFG" ] || fail "the installed program kept no settings"
if [ "$(id -u)" = 0 ]; then
  dpkg --root="$root" --log=/dev/null -r kalvor02 >"$tmp/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$tmp/dpkg.log")"
  [ -z "$(find "$root/usr" -mindepth 1 2>/dev/null)" ] || fail "left after dpkg -r: $(find "$root/usr" -mindepth 1)"
fi

if command -v lintian >/dev/null; then
  # Its warnings are printed for the log; only errors fail.
  lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || fail "lintian finds errors"
  grep -v 'running with root privileges' "$tmp/lintian.log"
else
  echo "lintian is not installed: the package's lint is skipped"
fi

[ "$failed" = 0 ] && echo "the package installs and runs"
exit "$failed"
