#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed program
# as a new user would: from another folder, with a fresh home, twice, so that
# a bookmark of the first run is found by the second. Also checks the desktop
# files and the host's messages, and that uninstalling removes everything.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1 source=$2
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failed=0
fail() {
  echo "FAIL: $1"
  failed=1
}

# The install manifest of the test is its own: the build's (of a real
# installation) is put back as it was.
[ -f "$build/install_manifest.txt" ] && cp "$build/install_manifest.txt" "$tmp/saved_manifest"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1
installed=$?
mv "$build/install_manifest.txt" "$tmp/manifest" 2>/dev/null
[ -f "$tmp/saved_manifest" ] && cp "$tmp/saved_manifest" "$build/install_manifest.txt"
if [ "$installed" != 0 ]; then
  cat "$tmp/install.log"
  exit 1
fi
program=$prefix/bin/kalvor02
[ -n "$(find "$prefix" -path '*/kalvor02/kalvor02-window.so')" ] || fail "not installed: the window module"
for file in bin/kalvor02 bin/kalvor02-issue share/kalvor02/kalvor02.DAT share/applications/kalvor02.desktop \
  share/man/man6/kalvor02.6 share/man/man1/kalvor02-issue.1 share/metainfo/hu.kalvor.kalvor02.metainfo.xml; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kalvor02.png
  # The PNG header holds width and height as 32-bit big-endian numbers.
  dims=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "icon $size: ${dims:-missing}"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/kalvor02.desktop" || fail "desktop entry invalid"
else
  fail "desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/hu.kalvor.kalvor02.metainfo.xml" \
    >"$tmp/appstream.log" 2>&1 || fail "metainfo invalid: $(cat "$tmp/appstream.log")"
else
  fail "appstreamcli is not installed"
fi
grep -q '^\.SH OPTIONS' "$prefix/share/man/man6/kalvor02.6" && grep -q 'to\\-utf8' "$prefix/share/man/man6/kalvor02.6" ||
  fail "manual page lacks the options"
# Every key of the README's table, and no line wider than a terminal's 80 columns.
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$prefix/share/man/man6/kalvor02.6" 2>"$tmp/man.err" >"$tmp/man.txt"
  [ -s "$tmp/man.err" ] && fail "man: $(cat "$tmp/man.err")"
  wide=$(python3 -c 'import sys; [print(l) for l in open(sys.argv[1], encoding="utf-8").read().splitlines() if len(l) > 80]' \
    "$tmp/man.txt")
  [ -z "$wide" ] || fail "manual page lines wider than 80 columns: $wide"
  for key in 'Home, End' '` (backquote)' '[ and ]' 'PgDn, Right' 'Alt+1 .. Alt+0' 'window.conf'; do
    grep -qF -- "$key" "$tmp/man.txt" || fail "manual page lacks '$key'"
  done
else
  fail "man is not installed (make test installs man-db)"
fi

# As a package would install it: the shared archive cannot be written.
chmod a-w "$prefix/share/kalvor02/kalvor02.DAT"
cp "$prefix/share/kalvor02/kalvor02.DAT" "$tmp/installed.DAT"

mkdir -p "$tmp/home" "$tmp/elsewhere" "$tmp/out" "$tmp/empty"
run() { (cd "$tmp/elsewhere" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$tmp/home" "$program" "$@"); }

run --headless "--script=$source/tests/install/store_bookmark.txt" "--shots=$tmp/out" >"$tmp/out1" 2>"$tmp/err1" ||
  fail "first run: exit $?: $(cat "$tmp/err1")"
run --headless "--script=$source/tests/install/recall_bookmark.txt" "--shots=$tmp/out" >"$tmp/out2" 2>"$tmp/err2" ||
  fail "second run: exit $?: $(cat "$tmp/err2")"
user=$tmp/home/.local/share/kalvor02/drive-c
grep -q "copied .*kalvor02.DAT to $user/kalvor02.DAT" "$tmp/err1" || fail "first run does not say it copied the archive"
[ -s "$tmp/err2" ] && fail "second run has messages: $(cat "$tmp/err2")"
[ -f "$user/kalvor02.CFG" ] || fail "no settings in $user"
stored=$(cat "$tmp/out/stored.txt" 2>/dev/null)
[ -n "$stored" ] && [ "$stored" != "$(cat "$tmp/out/menu.txt")" ] || fail "the bookmarked page was not opened"
[ "$(cat "$tmp/out/recalled.txt" 2>/dev/null)" = "$stored" ] || fail "the bookmark was not found by the next run"
cmp -s "$prefix/share/kalvor02/kalvor02.DAT" "$tmp/installed.DAT" || fail "the installed archive was changed"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "files left in the folder it was started from: $(ls "$tmp/elsewhere")"

# The F2 export is in the program's folder and reads as UTF-8 with LF ends.
export=$(find "$user" -name 'KAL*.TXT' | head -n 1)
if [ -n "$export" ]; then
  "$program" --to-utf8 "$export" >"$tmp/export.utf8" || fail "--to-utf8 failed"
  iconv -f UTF-8 -t UTF-8 "$tmp/export.utf8" >/dev/null 2>&1 || fail "--to-utf8 gives no UTF-8"
  grep -q $'\r' "$tmp/export.utf8" && fail "--to-utf8 left CR in the text"
  [ -s "$tmp/export.utf8" ] || fail "--to-utf8 printed nothing"
else
  fail "F2 wrote no text into $user"
fi

# The host's conventions.
version=$(run --version) || fail "--version: exit $?"
[[ "$version" =~ ^kalvor02\ [0-9]+\.[0-9]+ ]] || fail "--version: '$version'"
run -h >"$tmp/help" || fail "-h: exit $?"
head -n 1 "$tmp/help" | grep -q '^Usage: kalvor02' && grep -q -- '--dir=DIR' "$tmp/help" || fail "-h: no usage"
run --bogus >"$tmp/out3" 2>"$tmp/err3"
code=$?
[ "$code" = 2 ] || fail "unknown option: exit $code"
grep -q "unknown option '--bogus'" "$tmp/err3" && grep -q -- "--help" "$tmp/err3" || fail "unknown option: $(cat "$tmp/err3")"
run "--dir=$tmp/empty" >"$tmp/out4" 2>"$tmp/err4"
code=$?
[ "$code" = 3 ] || fail "missing archive: exit $code"
grep -q "HIBA: Hiányzik a kalvor02.DAT file!" "$tmp/out4" || fail "missing archive: the program's message is not there"
grep -q "$tmp/empty (--dir)" "$tmp/err4" || fail "missing archive: stderr does not say where it looked"
# Without a display (and without XDG_RUNTIME_DIR, as under su or cron): the
# host's one line and nothing else.
(cd "$tmp/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR HOME="$tmp/home" \
  "$program") >"$tmp/out5" 2>"$tmp/err5"
code=$?
[ "$code" = 1 ] || fail "no display: exit $code"
[ "$(cat "$tmp/err5")" = "kalvor02: no display: set DISPLAY, or run with --headless" ] ||
  fail "no display: $(cat "$tmp/err5")"

# The menu entry's action opens the per-user folder with xdg-open (here a
# stand-in that records what it was given).
grep -qx 'Exec=kalvor02 --open-folder' "$prefix/share/applications/kalvor02.desktop" ||
  fail "the menu entry has no action that opens the folder"
mkdir -p "$tmp/opener"
printf '#!/bin/sh\necho "$@" > "%s"\n' "$tmp/opened" >"$tmp/opener/xdg-open"
chmod +x "$tmp/opener/xdg-open"
(cd "$tmp/elsewhere" && env -u XDG_DATA_HOME PATH="$tmp/opener:$PATH" HOME="$tmp/home" "$program" --open-folder) ||
  fail "--open-folder: exit $?"
[ "$(cat "$tmp/opened" 2>/dev/null)" = "$user" ] || fail "--open-folder opened '$(cat "$tmp/opened" 2>/dev/null)'"

# A second start while another run holds the archive (here flock stands in
# for it): no window, and the program's message once, on stderr.
if command -v flock >/dev/null; then
  flock "$user/kalvor02.DAT" sleep 10 &
  holder=$!
  sleep 0.3
  (cd "$tmp/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$tmp/home" "$program") \
    >"$tmp/out6" 2>"$tmp/err6"
  code=$?
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
  [ "$code" = 1 ] || fail "second start: exit $code: $(cat "$tmp/err6")"
  [ "$(grep -c 'HIBA: Ez a szám már nyitva van ebben a könyvtárban!' "$tmp/err6")" = 1 ] ||
    fail "second start: stderr: $(cat "$tmp/err6")"
  grep -q 'nyitva' "$tmp/out6" && fail "second start: the message is on stdout too"
fi

# Uninstalling removes every file the installation made.
make -s -C "$source" uninstall "MANIFEST=$tmp/manifest" >"$tmp/uninstall.log" 2>&1 || fail "uninstall: $(cat "$tmp/uninstall.log")"
[ -z "$(find "$prefix" -type f)" ] || fail "left after uninstall: $(find "$prefix" -type f)"
[ -z "$(find "$prefix" -name 'kalvor02*' -type d)" ] ||
  fail "folders left after uninstall: $(find "$prefix" -name 'kalvor02*' -type d)"

[ "$failed" = 0 ] && echo "installed program works"
exit "$failed"
