#!/usr/bin/env bash
# The program among links and FIFOs in its folder, run as a user would:
# nothing is written, emptied or changed through a link, and a FIFO ends the
# start at once with the program's own message.
#   special_files.sh PROGRAM ARCHIVE WORK_DIR
set -u
program=$(realpath "$1") archive=$(realpath "$2") work=$3
failures=0
check() {  # check CONDITION-EXIT-STATUS MESSAGE
  if [ "$1" -eq 0 ]; then echo "ok      $2"; else echo "FAILED  $2"; failures=$((failures + 1)); fi
}

# fresh NAME: a program folder with the archive, a drive C and a folder
# "elsewhere" that no file of the program belongs in.
fresh() {
  dir=$work/$1
  chmod -R u+w "$dir" 2>/dev/null
  rm -rf "$dir"
  mkdir -p "$dir/folder" "$dir/c" "$dir/elsewhere"
  cp "$archive" "$dir/folder/kalvor02.DAT"
  printf 'theirs' >"$dir/elsewhere/file"
}
run() {  # run SCRIPT_TEXT [ARGUMENTS...]: headless in the folder
  local script=$1
  shift
  printf '%s\n' "$script" >"$dir/script.txt"
  (cd "$dir/folder" && XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" timeout -k 2 "${RUN_SECONDS:-60}" "$program" --headless \
    "--drive-c=$dir/c" "--shots=$dir/shots" "--script=$dir/script.txt" "$@" >"$dir/stdout" 2>"$dir/stderr")
}
untouched() { [ "$(cat "$dir/elsewhere/file")" = theirs ]; }
leave='wait 6000
key Esc
key i'

fresh settings-new-file-link
ln -s ../elsewhere/file "$dir/folder/kalvor02.\$\$\$"
run "$leave"
untouched
check $? "a link named kalvor02.\$\$\$: the exit save writes nothing through it"
[ -f "$dir/folder/kalvor02.CFG" ] && [ ! -L "$dir/folder/kalvor02.CFG" ] &&
  [ "$(stat -c %s "$dir/folder/kalvor02.CFG")" = 772 ]
check $? "  and kalvor02.CFG is a regular file of 772 bytes"

fresh settings-link-read-only
chmod a-w "$dir/elsewhere/file"
ln -s ../elsewhere/file "$dir/folder/kalvor02.CFG"
run "$leave"
untouched && [ "$(stat -c %a "$dir/elsewhere/file")" = 444 ]
check $? "a kalvor02.CFG linking to a read-only file: that file keeps its bytes and its read-only bit"

fresh export-link
ln -s ../elsewhere/file "$dir/folder/FOMENU.TXT"
run 'wait 6000
key F2
wait 500
key Esc
key i'
code=$?
untouched
check $? "a link named like the export (FOMENU.TXT): F2 writes nothing through it (exit $code)"
[ "$code" = 5 ]
check $? "  and F2 ends with the DOS error of a file that cannot be replaced (5)"

fresh saved-link
ln -s ../elsewhere "$dir/folder/SAVED.2"
rm "$dir/elsewhere/file"
run "" --no-vesa KIMENT
code=$?
[ -z "$(ls -A "$dir/elsewhere")" ]
check $? "a link SAVED.2 to a folder elsewhere: the batch save writes nothing there (exit $code)"
! grep -q "wrote" "$dir/stderr"
check $? "  and names no file as written"

for name in kalvor02.DAT kalvor02.CFG; do
  fresh "fifo-$name"
  rm -f "$dir/folder/$name"
  mkfifo "$dir/folder/$name"
  start=$(date +%s%N)
  run "$leave"
  code=$?
  elapsed=$((($(date +%s%N) - start) / 1000000))
  if [ "$name" = kalvor02.DAT ]; then
    [ "$code" = 3 ] && [ "$elapsed" -lt 1000 ] && grep -q "nem olvasható" "$dir/stdout"
    check $? "a FIFO kalvor02.DAT: the start ends in $elapsed ms with the program's message (exit $code)"
  else
    [ "$code" = 0 ] && [ "$elapsed" -lt 10000 ]
    check $? "a FIFO kalvor02.CFG: the run takes the defaults and ends normally in $elapsed ms (exit $code)"
  fi
done

fresh archive-folder
rm "$dir/folder/kalvor02.DAT"
mkdir "$dir/folder/kalvor02.DAT"
run "$leave"
code=$?
[ "$code" = 3 ] && grep -q "kal-vor" "$dir/stdout" && grep -q "nem file, hanem könyvtár" "$dir/stdout" &&
  grep -q "is there but cannot be opened for reading and writing: it is a folder" "$dir/stderr" &&
  [ "$(grep -n "könyvtár" "$dir/stderr" | cut -d: -f1)" -lt "$(grep -n "it is a folder" "$dir/stderr" | cut -d: -f1)" ]
check $? "a folder kalvor02.DAT: the banner and the program's message, then the host's detail (exit $code)"

exit $((failures > 0))
