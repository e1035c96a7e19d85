#!/usr/bin/env bash
# Pages through every page of every text that the main menu links to, and
# through the main menu itself, headless, with a shot and the caption of
# each page; then makes contact sheets of the shots.
#   sample_tour.sh PROGRAM ARCHIVE MENU_ENTRY OUT_DIR [SHOTSHEET]
# MENU_ENTRY is the menu's entry file (FOMENU.TXT of the issue folder), from
# which the order of its links is read; the page counts come from the
# program's directory (--list).
set -eu
program=$1 archive=$2 menu=$3 out=$4 sheet=${5:-}

rm -rf "$out"
mkdir -p "$out/c" "$out/shots"
cp "$archive" "$out/"

declare -A pages
while IFS=$'\t' read -r _ name _ _ count; do pages[$name]=$count; done < <("$program" --list)

# Link targets in the order of the menu's link commands (escape, apostrophe,
# target, optional colon and page, apostrophe).
mapfile -t targets < <(LC_ALL=C grep -aoP $'\xef\x27\\K[^\x27:]+' "$menu")

script=$out/tour.txt
{
  echo "wait 6000"
  echo "shot shots/00_FOMENU_p001.png"
  echo "caption shots/00_FOMENU_p001.txt"
  n=0
  for target in "${targets[@]}"; do
    n=$((n + 1))
    if [[ $target == *.TXT && -n ${pages[$target]:-} ]]; then
      count=${pages[$target]}
      # The directory counts the placeholder's pages; the page the program builds has one.
      [ "$target" = BOOKMARK.TXT ] && count=1
      echo "key Enter"
      for ((p = 1; p <= count; p++)); do
        label=$(printf '%02d_%s_p%03d' "$n" "${target%.TXT}" "$p")
        echo "shot shots/$label.png"
        echo "caption shots/$label.txt"
        [ "$p" -lt "$count" ] && echo "key PgDn"
      done
      echo "key Backspace"
    fi
    echo "key Down"
  done
} >"$script"

(cd "$out" && "$program" --headless --drive-c="$out/c" --shots="$out" --script="$script" >"$out/stdout" 2>"$out/stderr")

if [ -n "$sheet" ]; then
  mapfile -t shots < <(ls "$out"/shots/*.png | sort)
  for ((i = 0; i < ${#shots[@]}; i += 20)); do
    "$sheet" "$out/sheet_$(printf '%02d' $((i / 20 + 1))).png" 4 "${shots[@]:i:20}"
  done
fi
echo "$(ls "$out"/shots/*.png | wc -l) pages in $out/shots"
