#!/usr/bin/env bash
# Runs one end-to-end case of the program's start, main loop and end, and
# checks the files it left.
#   run.sh PROGRAM ARCHIVE SHOTCHECK CASE_DIR WORK_DIR
# The program runs headless in a fresh WORK_DIR (its current directory) that
# holds a copy of ARCHIVE, with drive C in WORK_DIR/c and the script's files
# in WORK_DIR/out; stdout and stderr go to WORK_DIR/stdout and WORK_DIR/stderr.
# A case folder holds:
#   script.txt  the script (optional)
#   args        further arguments, on one line (optional)
#   exit        the expected exit code (default 0)
#   no-archive  when present, the archive is not copied
#   setup/      files copied into WORK_DIR before the run
#   readonly    paths (one a line, relative to WORK_DIR) made read-only first
#   expect      one check a line; PATH is relative to WORK_DIR, @NAME is a file
#               of the case folder:
#                 exists PATH | missing PATH
#                 has PATH TEXT | lacks PATH TEXT   (TEXT: the rest of the line)
#                 size PATH BYTES | byte PATH OFFSET VALUE
#                 same PATH PATH2 | ends PATH PATH2  (byte for byte; the tail)
#                 readonly PATH | writable PATH
#                 sameshot SHOT1 SHOT2 | diffshot SHOT1 SHOT2
#               (shots are written by one deterministic encoder, so equal
#               screens give equal files and the files can be compared)
#   screens     pixel checks of the shots in WORK_DIR/out, run with SHOTCHECK
set -u
program=$1 archive=$2 shotcheck=$3 case_dir=$4 work=$5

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
args=()
[ -f "$case_dir/args" ] && read -r -a args <"$case_dir/args"
script=()
[ -f "$case_dir/script.txt" ] && script=("--script=$case_dir/script.txt")

(cd "$work" && "$program" --headless "--drive-c=$work/c" "--shots=$work/out" "${script[@]}" "${args[@]}" \
  >"$work/stdout" 2>"$work/stderr")
code=$?

failures=()
fail() { failures+=("$1"); }

expected=0
[ -f "$case_dir/exit" ] && expected=$(tr -d '[:space:]' <"$case_dir/exit")
[ "$code" = "$expected" ] || fail "exit code $code, expected $expected"

where() {
  case "$1" in
    @*) echo "$case_dir/${1#@}" ;;
    *) echo "$work/$1" ;;
  esac
}

check() {
  local kind=$1 path second
  path=$(where "$2")
  case "$kind" in
    exists) [ -e "$path" ] || fail "$2 is missing" ;;
    missing) [ ! -e "$path" ] || fail "$2 exists" ;;
    has) grep -qF -- "$3" "$path" 2>/dev/null || fail "$2 lacks '$3'" ;;
    lacks) [ -f "$path" ] && ! grep -qF -- "$3" "$path" || fail "$2 holds '$3' (or is missing)" ;;
    size)
      local bytes
      bytes=$(stat -c %s "$path" 2>/dev/null)
      [ "$bytes" = "$3" ] || fail "$2 has ${bytes:-no} bytes, expected $3"
      ;;
    byte)
      local value
      value=$(od -An -tu1 -j "$3" -N1 "$path" 2>/dev/null | tr -d ' ')
      [ "$value" = "$4" ] || fail "byte $3 of $2 is ${value:-missing}, expected $4"
      ;;
    same)
      second=$(where "$3")
      cmp -s "$path" "$second" || fail "$2 differs from $3"
      ;;
    ends)
      second=$(where "$3")
      local want
      want=$(stat -c %s "$second")
      cmp -s <(tail -c "$want" "$path") "$second" || fail "$2 does not end with $3"
      ;;
    readonly) [ "$(stat -c %A "$path" 2>/dev/null | cut -c3)" = "-" ] || fail "$2 is not read-only" ;;
    writable) [ "$(stat -c %A "$path" 2>/dev/null | cut -c3)" = "w" ] || fail "$2 is not writable" ;;
    sameshot) cmp -s "$path" "$(where "$3")" || fail "$2 and $3 differ" ;;
    diffshot)
      second=$(where "$3")
      [ -f "$path" ] && [ -f "$second" ] && ! cmp -s "$path" "$second" || fail "$2 and $3 are the same (or missing)"
      ;;
    *) fail "unknown check '$kind'" ;;
  esac
}

if [ -f "$case_dir/expect" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in '' | '#'*) continue ;; esac
    read -r kind path rest <<<"$line"
    case "$kind" in
      has | lacks) check "$kind" "$path" "$rest" ;;
      *)
        read -r -a more <<<"$rest"
        check "$kind" "$path" "${more[@]}"
        ;;
    esac
  done <"$case_dir/expect"
fi

if [ -f "$case_dir/screens" ]; then
  report=$("$shotcheck" "$case_dir/screens" "$work/out") || fail "$report"
fi

if [ ${#failures[@]} -ne 0 ]; then
  printf '%s\n' "${failures[@]}"
  echo "--- stdout"
  cat "$work/stdout"
  echo "--- stderr"
  cat "$work/stderr"
  exit 1
fi
exit 0
