#!/usr/bin/env bash
# The program loads SDL only when it opens a window: --list, --unpack and a
# headless run map no SDL library; a window run (on SDL's offscreen driver)
# does, through the window module beside the program.
#   check_window_libraries.sh PROGRAM ARCHIVE
set -u
program=$(realpath "$1") archive=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$archive" "$work/"
cd "$work" || exit 2
printf 'wait 100\n' >script.txt
status=0

libraries_of() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -o 'calling init: [^ ]*' | sort -u; }

for run in "--list" "--unpack=$work/out" "--headless --drive-c=$work --script=script.txt"; do
  # shellcheck disable=SC2086
  if libraries_of "$program" $run | grep -q 'libSDL2'; then
    echo "FAIL: kalvor02 $run loaded SDL"
    status=1
  fi
done

if ! SDL_VIDEODRIVER=offscreen timeout 3 env LD_DEBUG=libs "$program" --drive-c="$work" 2>&1 >/dev/null |
  grep -q 'calling init: .*libSDL2'; then
  echo "FAIL: a window run did not load SDL"
  status=1
fi
[ $status = 0 ] && echo "SDL only with a window"
exit $status
