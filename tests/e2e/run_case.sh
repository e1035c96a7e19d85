#!/usr/bin/env bash
# Runs one end-to-end case and checks what it produced.
#   run_case.sh PROGRAM ARCHIVE CASE_DIR WORK_DIR [SHOTCHECK]
# The program runs headless in a fresh WORK_DIR that holds a copy of the
# archive (unless the case has a file named no-archive), with drive C in
# WORK_DIR/c and the script's files in WORK_DIR/out. A case folder holds:
#   script.txt  the script (optional)
#   args        further arguments, on one line (optional)
#   exit        the expected exit code (default 0)
#   expect      lines "FILE: TEXT": FILE contains TEXT; "!FILE: TEXT": it does
#               not; "FILE:" alone: it exists. FILE is stdout, stderr, or a
#               file the script wrote.
#   screens     checks of the shots at the pixel level, run with the program
#               SHOTCHECK (tools/shotcheck says what they can check)
#   script2.txt a second run after the first, in the same WORK_DIR with the
#               same drive C, so that it starts with the settings and the
#               archive that the first left (optional); its output goes to
#               stdout2 and stderr2, and it must end with the same exit code
set -u
program=$1 archive=$2 case_dir=$3 work=$4 shotcheck=${5:-}

rm -rf "$work"
mkdir -p "$work/c" "$work/out"
[ -f "$case_dir/no-archive" ] || cp "$archive" "$work/"
args=()
[ -f "$case_dir/args" ] && read -r -a args <"$case_dir/args"
script=()
[ -f "$case_dir/script.txt" ] && script=("--script=$case_dir/script.txt")

(cd "$work" && "$program" --headless "--drive-c=$work/c" "--shots=$work/out" "${script[@]}" "${args[@]}" \
  >"$work/stdout" 2>"$work/stderr")
code=$?
code2=
if [ -f "$case_dir/script2.txt" ]; then
  (cd "$work" && "$program" --headless "--drive-c=$work/c" "--shots=$work/out" "--script=$case_dir/script2.txt" \
    "${args[@]}" >"$work/stdout2" 2>"$work/stderr2")
  code2=$?
fi

failed=0
expected=0
[ -f "$case_dir/exit" ] && expected=$(tr -d '[:space:]' <"$case_dir/exit")
if [ "$code" != "$expected" ]; then
  echo "exit code $code, expected $expected"
  failed=1
fi
if [ -n "$code2" ] && [ "$code2" != "$expected" ]; then
  echo "second run: exit code $code2, expected $expected"
  failed=1
fi

if [ -f "$case_dir/expect" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] && continue
    negate=0
    if [ "${line:0:1}" = "!" ]; then
      negate=1
      line=${line:1}
    fi
    file=${line%%:*}
    text=${line#*:}
    text=${text# }
    case "$file" in
      stdout | stderr | stdout2 | stderr2) path="$work/$file" ;;
      *) path="$work/out/$file" ;;
    esac
    if [ ! -f "$path" ]; then
      echo "$file: missing"
      failed=1
    elif [ -n "$text" ] && grep -qF -- "$text" "$path"; then
      [ $negate -eq 1 ] && { echo "$file: holds '$text'"; failed=1; }
    elif [ -n "$text" ] && [ $negate -eq 0 ]; then
      echo "$file: lacks '$text'"
      failed=1
    fi
  done <"$case_dir/expect"
fi

if [ -f "$case_dir/screens" ]; then
  if [ -z "$shotcheck" ]; then
    echo "screens: no shot checker given"
    failed=1
  elif ! "$shotcheck" "$case_dir/screens" "$work/out"; then
    failed=1
  fi
fi

if [ $failed -ne 0 ]; then
  echo "--- stdout"
  cat "$work/stdout"
  echo "--- stderr"
  cat "$work/stderr"
  if [ -n "$code2" ]; then
    echo "--- stdout2"
    cat "$work/stdout2"
    echo "--- stderr2"
    cat "$work/stderr2"
  fi
fi
exit $failed
