#!/usr/bin/env bash
# An issue author's whole way, as docs/issue-format.md tells it: a new issue,
# a PNG made by ImageMagick with an odd width turned into a page picture,
# the picture placed on a page, the texts converted, the issue checked and
# packed, the reader built for it with KALVOR_ISSUE, and a headless shot of
# that page compared pixel for pixel with Pillow's decode of the picture.
#   new_issue_to_reader.sh TOOL SOURCE_DIR WORK_DIR BUILD_JOBS
set -eu
tool=$1 source_dir=$2 work=$3 jobs=$4
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
issue=$work/issue

"$tool" new "$issue" >/dev/null

# 61 pixels wide: ImageMagick's own PCX keeps the odd rows odd, which the
# packer refuses, naming the file and the way to mend it.
convert -size 61x37 -define gradient:angle=60 gradient:gold-navy "$work/foto.png"
convert "$work/foto.png" -colors 64 "$issue/FOTO.PCX"
sed -i 's/^KEP1\.PCX$/KEP1.PCX\nFOTO.PCX/' "$issue/manifest.txt"
if "$tool" pack "$issue" "$work/packed" 2>"$work/refused.txt"; then
  echo "the packer took ImageMagick's PCX with odd rows"
  exit 1
fi
grep -q "FOTO.PCX.*61 bytes for a width of 61.*kalvor02-issue picture IN.png FOTO.PCX" "$work/refused.txt" || {
  cat "$work/refused.txt"
  exit 1
}

"$tool" picture "$work/foto.png" "$issue/FOTO.PCX" --page --dither >/dev/null
# Page 2 of the article shows the picture at column 2 of its line 2.
printf '{newpage}\n\n  {pic FOTO.PCX}\n' >>"$issue/texts/CIKK01.txt"
"$tool" text "$issue"/texts/*.txt >/dev/null
findings=$("$tool" check "$issue")
if [ -n "$findings" ]; then
  echo "check found: $findings"
  exit 1
fi
"$tool" pack "$issue" "$work/packed" >/dev/null

cmake -S "$source_dir" -B "$work/build" -DKALVOR_ISSUE="$issue" >"$work/configure.log" 2>&1 ||
  { tail -20 "$work/configure.log"; exit 1; }
cmake --build "$work/build" --target kalvor02 -j "$jobs" >"$work/build.log" 2>&1 ||
  { tail -20 "$work/build.log"; exit 1; }
cmp "$work/build/kalvor02.DAT" "$work/packed/kalvor02.DAT"

mkdir -p "$work/run/c" "$work/run/out"
cp "$work/build/kalvor02.DAT" "$work/run/"
cat >"$work/script.txt" <<'SCRIPT'
caption intro.txt
wait 6000
key Enter
key PgDn
caption caption.txt
shot page2.png
key Esc
key i
SCRIPT
(cd "$work/run" && "$work/build/kalvor02" --headless --drive-c="$work/run/c" --shots="$work/run/out" \
  --script="$work/script.txt" >stdout 2>stderr) || { cat "$work/run/stderr"; exit 1; }

# The title line names the issue from the start, and before each page's title.
intro=$(cat "$work/run/out/intro.txt")
[ "$intro" = "Saját lapszám" ] || { echo "caption at the title screen: $intro"; exit 1; }
caption=$(cat "$work/run/out/caption.txt")
[ "$caption" = "Saját lapszám - Az első cikk - 002/002" ] || { echo "caption: $caption"; exit 1; }
# Debian's python3-pil belongs to the system's interpreter, which another
# python3 earlier on the PATH may hide.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" "$here/compare_shot.py" "$issue/FOTO.PCX" "$work/run/out/page2.png" 28 132
