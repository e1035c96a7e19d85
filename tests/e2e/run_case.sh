#!/usr/bin/env bash
# Runs one end-to-end case and checks what it produced.
#   run_case.sh PROGRAM ARCHIVE CASE_DIR WORK_DIR [SHOTCHECK]
# The program runs headless in a fresh WORK_DIR (its current directory) that
# holds a copy of the archive (unless the case has a file named no-archive),
# with drive C in WORK_DIR/c and the script's files in WORK_DIR/out. A case
# folder holds:
#   script.txt  the script (optional)
#   args        further arguments, on one line (optional)
#   exit        the expected exit code (default 0)
#   setup/      files copied into WORK_DIR before the run (setup/c/... lands
#               on drive C)
#   readonly    paths (one a line, relative to WORK_DIR) made read-only before
#               the run
#   expect      one check a line (empty lines and lines starting with # are
#               skipped):
#                 FILE: TEXT    FILE contains TEXT
#                 !FILE: TEXT   FILE exists and does not contain TEXT
#                 FILE:         FILE exists
#                 !FILE:        FILE (or folder) does not exist
#                 FILE size BYTES        FILE has BYTES bytes
#                 FILE byte OFFSET VALUE the byte at OFFSET is VALUE (decimal)
#                 FILE same FILE2        FILE equals FILE2 byte for byte
#                 FILE differs FILE2     both exist and are not equal
#                 FILE ends FILE2        the tail of FILE equals FILE2
#                 FILE readonly | FILE writable
#               FILE is stdout, stderr (stdout2, stderr2 of a second run), a
#               file the script wrote into WORK_DIR/out, /PATH for a path
#               relative to WORK_DIR, or @NAME for a file of the case folder.
#               (Shots are written by one deterministic encoder, so equal
#               screens give equal files and "same" and "differs" can compare
#               them.)
#   screens     checks of the shots at the pixel level, run with the program
#               SHOTCHECK (tools/shotcheck says what they can check)
#   script2.txt a second run after the first, in the same WORK_DIR with the
#               same drive C, so that it starts with the settings and the
#               archive that the first left (optional); its output goes to
#               stdout2 and stderr2, and it must end with the same exit code
#   args2       further arguments of the second run only, on one line
# Read by CMakeLists.txt, which chooses PROGRAM and ARCHIVE:
#   issue       the name of a fixture issue of issues/: the case runs on the
#               program built for it instead of the sample issue's
#   sample-issue  the case knows the sample issue's pages, so it is left out
#               when the program is built for another issue (KALVOR_ISSUE)
set -u
program=$1 archive=$2 case_dir=$3 work=$4 shotcheck=${5:-}

chmod -R u+w "$work" 2>/dev/null
rm -rf "$work"
mkdir -p "$work/c" "$work/out"
[ -f "$case_dir/no-archive" ] || cp "$archive" "$work/"
[ -d "$case_dir/setup" ] && cp -R "$case_dir/setup/." "$work/"
if [ -f "$case_dir/readonly" ]; then
  while IFS= read -r path || [ -n "$path" ]; do
    [ -n "$path" ] && chmod a-w "$work/$path"
  done <"$case_dir/readonly"
fi
# The user's own data folder stays out of the cases.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
args=()
[ -f "$case_dir/args" ] && read -r -a args <"$case_dir/args"
script=()
[ -f "$case_dir/script.txt" ] && script=("--script=$case_dir/script.txt")

(cd "$work" && "$program" --headless "--drive-c=$work/c" "--shots=$work/out" "${script[@]}" "${args[@]}" \
  >"$work/stdout" 2>"$work/stderr")
code=$?
code2=
if [ -f "$case_dir/script2.txt" ]; then
  args2=()
  [ -f "$case_dir/args2" ] && read -r -a args2 <"$case_dir/args2"
  (cd "$work" && "$program" --headless "--drive-c=$work/c" "--shots=$work/out" "--script=$case_dir/script2.txt" \
    "${args[@]}" "${args2[@]}" >"$work/stdout2" 2>"$work/stderr2")
  code2=$?
fi

failed=0
fail() {
  echo "$1"
  failed=1
}

expected=0
[ -f "$case_dir/exit" ] && expected=$(tr -d '[:space:]' <"$case_dir/exit")
[ "$code" = "$expected" ] || fail "exit code $code, expected $expected"
if [ -n "$code2" ] && [ "$code2" != "$expected" ]; then
  fail "second run: exit code $code2, expected $expected"
fi

where() {
  case "$1" in
    stdout | stderr | stdout2 | stderr2) echo "$work/$1" ;;
    @*) echo "$case_dir/${1#@}" ;;
    /*) echo "$work$1" ;;
    *) echo "$work/out/$1" ;;
  esac
}

# FILE: TEXT and its negations.
check_text() {
  local negate=$1 file=$2 text=$3 path
  path=$(where "$file")
  if [ -z "$text" ] && [ "$negate" -eq 1 ]; then
    [ ! -e "$path" ] || fail "$file: exists"
  elif [ ! -f "$path" ]; then
    fail "$file: missing"
  elif [ -n "$text" ] && grep -qF -- "$text" "$path"; then
    [ "$negate" -eq 1 ] && fail "$file: holds '$text'"
  elif [ -n "$text" ] && [ "$negate" -eq 0 ]; then
    fail "$file: lacks '$text'"
  fi
}

# FILE KIND ARGUMENTS.
check_file() {
  local file=$1 kind=$2 path second
  path=$(where "$file")
  case "$kind" in
    size)
      local bytes
      bytes=$(stat -c %s "$path" 2>/dev/null)
      [ "$bytes" = "${3:-}" ] || fail "$file has ${bytes:-no} bytes, expected ${3:-}"
      ;;
    byte)
      local value
      value=$(od -An -tu1 -j "${3:-}" -N1 "$path" 2>/dev/null | tr -d ' ')
      [ -n "${3:-}" ] && [ "$value" = "${4:-}" ] || fail "byte ${3:-} of $file is ${value:-missing}, expected ${4:-}"
      ;;
    same)
      second=$(where "${3:-}")
      [ -f "$path" ] && [ -f "$second" ] && cmp -s "$path" "$second" || fail "$file differs from ${3:-} (or one is missing)"
      ;;
    differs)
      second=$(where "${3:-}")
      [ -f "$path" ] && [ -f "$second" ] && ! cmp -s "$path" "$second" || fail "$file and ${3:-} are the same (or one is missing)"
      ;;
    ends)
      second=$(where "${3:-}")
      [ -f "$path" ] && [ -f "$second" ] &&
        cmp -s <(tail -c "$(stat -c %s "$second")" "$path") "$second" || fail "$file does not end with ${3:-}"
      ;;
    readonly) [ "$(stat -c %A "$path" 2>/dev/null | cut -c3)" = "-" ] || fail "$file is not read-only" ;;
    writable) [ "$(stat -c %A "$path" 2>/dev/null | cut -c3)" = "w" ] || fail "$file is not writable" ;;
    *) fail "unknown check '$kind' of $file" ;;
  esac
}

if [ -f "$case_dir/expect" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in '' | '#'*) continue ;; esac
    if [[ "$line" =~ ^!?[^[:space:]:]+: ]]; then
      negate=0
      if [ "${line:0:1}" = "!" ]; then
        negate=1
        line=${line:1}
      fi
      text=${line#*:}
      check_text $negate "${line%%:*}" "${text# }"
    else
      read -r -a words <<<"$line"
      check_file "${words[@]}"
    fi
  done <"$case_dir/expect"
fi

if [ -f "$case_dir/screens" ]; then
  if [ -z "$shotcheck" ]; then
    fail "screens: no shot checker given"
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
