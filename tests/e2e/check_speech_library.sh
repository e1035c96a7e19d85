#!/usr/bin/env bash
# The program loads espeak-ng only when it first reads aloud: --list, a
# headless run and a window run (on SDL's offscreen driver) that never read
# map no espeak-ng library; a script's `speak` does.
#   check_speech_library.sh PROGRAM ARCHIVE
set -u
program=$(realpath "$1") archive=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$archive" "$work/"
cd "$work" || exit 2
printf 'wait 100\n' >quiet.txt
printf 'wait 6000\nspeak menu.wav\n' >speak.txt
status=0

libraries_of() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -o 'calling init: [^ ]*' | sort -u; }

for run in "--list" "--headless --drive-c=$work --script=quiet.txt"; do
  # shellcheck disable=SC2086
  if libraries_of "$program" $run | grep -q 'libespeak-ng'; then
    echo "FAIL: kalvor02 $run loaded espeak-ng"
    status=1
  fi
done
if SDL_VIDEODRIVER=offscreen timeout 3 env LD_DEBUG=libs "$program" --drive-c="$work" 2>&1 >/dev/null |
  grep -q 'calling init: .*libespeak-ng'; then
  echo "FAIL: a window run that did not read aloud loaded espeak-ng"
  status=1
fi
if ! libraries_of "$program" --drive-c="$work" --script=speak.txt --shots=out | grep -q 'libespeak-ng'; then
  echo "FAIL: speak did not load espeak-ng"
  status=1
fi
[ -s out/menu.wav ] || { echo "FAIL: speak wrote no menu.wav"; status=1; }
[ $status = 0 ] && echo "espeak-ng only when reading aloud"
exit $status
