#!/usr/bin/env bash
# Ctrl+C in the window puts the page's text on the X clipboard.
#   copy_page.sh PROGRAM ARCHIVE WORK_DIR   (on a display of its own: with_xvfb.sh)
# The window opens the main menu's first article; after Ctrl+C the clipboard
# (read with xclip) must hold the page's title and lines, as the headless
# `page` command shows them without the page number, and the caption says so
# for a second.
set -u
program=$1 archive=$2 work=$3
for tool in xdotool xclip; do
  command -v $tool >/dev/null || { echo "$tool is not installed (make test installs it)"; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/c" "$work/out"
cp "$archive" "$work/"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

printf 'wait 6000\nkey Enter\npage article.txt\n' >"$work/script.txt"
(cd "$work" && "$program" --headless --drive-c="$work/c" --shots="$work/out" --script=script.txt \
  >"$work/headless.out" 2>&1) || { echo "the headless run failed"; cat "$work/headless.out"; exit 1; }
# The page number goes; $(...) drops the empty lines at the end.
expected=$(sed 2d "$work/out/article.txt")
[ -n "$expected" ] || { echo "the headless run showed no page"; exit 1; }

(cd "$work" && exec "$program" --scale=1 --drive-c="$work/c" >"$work/stdout" 2>"$work/stderr") &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name 'kal-vor' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; cat "$work/stderr"; exit 1; }
caption() { xdotool getwindowname "$window"; }
# Waits until the caption matches the pattern.
wait_caption() {
  for _ in $(seq 100); do
    case $(caption) in $1) return 0 ;; esac
    sleep 0.1
  done
  echo "the caption never matched '$1'; it reads '$(caption)'"
  exit 1
}

xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 600 460
xdotool key space # ends the intro
wait_caption '*001/001'
menu=$(caption)
xdotool key Return
wait_caption '*001/0[0-9][0-9]'
[ "$(caption)" != "$menu" ] || wait_caption 'never the menu'
sleep 0.3 # the program is waiting for a key again
xdotool key ctrl+c
wait_caption '*clipboard*'
got=$(xclip -o -selection clipboard)
if [ "$got" != "$expected" ]; then
  echo "the clipboard holds:"
  printf '%s\n' "$got"
  echo "the page shows:"
  printf '%s\n' "$expected"
  exit 1
fi
# The notice gives the caption back after a while.
sleep 1
xdotool mousemove --window "$window" 590 450
wait_caption '*001/0[0-9][0-9]'
echo "the clipboard holds the page's $(printf '%s\n' "$got" | wc -l) lines"
