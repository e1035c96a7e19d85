#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds, several at a
# time, each starting from seeds made of the sample issue. Ends non-zero when
# a target finds a crash, a hang or a leak; its input is kept beside the log.
# Usage: run_fuzzers.sh BUILD_DIR [SECONDS] [JOBS]
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
jobs=${3:-8}
source=$(cd "$(dirname "$0")/.." && pwd)
issue=$build/issue02
work=$build/fuzz-runs
targets=(pcx_fuzz markup_fuzz config_fuzz archive_fuzz manifest_fuzz script_fuzz textconv_fuzz pages_fuzz
  window_conf_fuzz utf8_fuzz tool_pcx_fuzz png_fuzz script_run_fuzz)

seed() {  # seed TARGET NAME: standard input becomes one seed
  mkdir -p "$work/$1/seeds"
  cat >"$work/$1/seeds/$2"
}

make_seeds() {
  rm -rf "$work"/*/seeds
  local file n=0
  mkdir -p "$work/png_fuzz/seeds"
  for file in "$issue"/*.PCX; do
    # Small pictures only: a big one slows every run of the target.
    [ "$(stat -c %s "$file")" -lt 65536 ] || continue
    { printf '\000\020\020'; cat "$file"; } | seed pcx_fuzz "$(basename "$file")"
    seed tool_pcx_fuzz "$(basename "$file")" <"$file"
  done
  # A header declaring 65536 by 65536 pixels over a few bytes of data.
  { printf '\012\005\001\010\000\000\000\000\377\377\377\377'; head -c 116 /dev/zero; printf '\301\000';
    printf '\014'; head -c 768 /dev/zero; } | seed tool_pcx_fuzz huge-header
  make_png_seeds
  for file in "$issue"/*.TXT; do
    { printf '\020\005\011\015\001\002\014\017\031\035\041\010\013\045\052\000\006'; cat "$file"; } |
      seed markup_fuzz "$(basename "$file")"
    seed pages_fuzz "$(basename "$file")" <"$file"
  done
  head -c 772 /dev/zero | seed config_fuzz zeros
  { printf '\000\264\014KAL02-01.TXT'; head -c 61 /dev/zero; printf '\003\000\001'; head -c 693 /dev/zero; } |
    seed config_fuzz one-bookmark
  printf '\377\377\377\377\000\000' | seed archive_fuzz as-packed
  printf '\377\377\377\377\001\004\031\015\010\004' | seed archive_fuzz noxms-keys
  printf '\000\100\000\000\000\000' | seed archive_fuzz cut
  # Inputs of the length the target takes: keys, then forty patches spread
  # over the archive (libFuzzer's length control would keep it at a few bytes).
  { printf '\377\377\377\377\001\010\031\015\010\004\120\120\015\010\061'
    for n in $(seq 1 40); do printf "\\$(printf %03o $((n * 6 % 256)))\\$(printf %03o $((n * 37 % 256)))\\001\\000\\357"; done
  } | seed archive_fuzz forty-patches
  { printf '\000\000\001\000\000\000'
    for n in $(seq 1 60); do printf "\\$(printf %03o $((n * 11 % 256)))\\$(printf %03o $((n % 256)))\\000\\000\\$(printf %03o $((n * 5 % 256)))"; done
  } | seed archive_fuzz cut-and-patched
  printf 'scale=2\nfullscreen=1\n' | seed window_conf_fuzz both
  printf 'fullscreen=0\nscale=16\nscale=17\n' | seed window_conf_fuzz edges
  for file in "$issue"/*.TXT; do seed utf8_fuzz "$(basename "$file")" <"$file"; done
  printf 'a\033[2J\r\n\032' | seed utf8_fuzz controls
  seed manifest_fuzz manifest.txt <"$source/issue/manifest.txt"
  for file in "$source"/tests/e2e/cases/*/script.txt; do
    seed script_fuzz "$(basename "$(dirname "$file")")" <"$file"
    seed script_run_fuzz "$(basename "$(dirname "$file")")" <"$file"
  done
  printf -- '--headless\000--script=x\000NOXMS\000--xms-kb=12' | seed script_fuzz options
  for file in "$source"/issue/texts/*.txt; do
    seed textconv_fuzz "$(basename "$file")" <"$file"
  done
}

make_png_seeds() {  # small PNGs of each colour type, made with Python's zlib
  python3 - "$work/png_fuzz/seeds" <<'PNG'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
def png(width, height, depth, colour, row, extra=b""):
    head = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    raw = b"".join(b"\0" + row for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + extra + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))
seeds = {
    "rgb": png(4, 3, 8, 2, bytes(range(12))),
    "palette": png(5, 2, 8, 3, bytes([0, 1, 2, 1, 0]), chunk(b"PLTE", bytes(range(9)))),
    "grey-alpha-16": png(2, 2, 16, 4, bytes(range(8))),
}
for name, data in seeds.items():
    open(sys.argv[1] + "/" + name + ".png", "wb").write(data)
PNG
}

run_one() {  # run_one TARGET
  local target=$1 options=()
  case $target in
    markup_fuzz | pages_fuzz | config_fuzz | archive_fuzz) options+=(-dict="$source/fuzz/markup.dict") ;;
  esac
  case $target in
    pcx_fuzz) options+=(-max_len=70000) ;;
    archive_fuzz) options+=(-max_len=400 -len_control=0) ;;
    *) options+=(-max_len=8192) ;;
  esac
  mkdir -p "$work/$target/corpus"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$work/$target/" "${options[@]}" "$work/$target/corpus" "$work/$target/seeds" \
    >/dev/null 2>"$work/$target/log.txt"
}

mkdir -p "$work"
make_seeds
declare -A pids
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$target" &
  pids[$target]=$!
done
failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then result=ok; else result=FOUND; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log.txt")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target/log.txt")
  printf '%-14s %-5s %10s runs %7s exec/s\n' "$target" "$result" "${runs:-?}" "${speed:-?}"
  [ "$result" = ok ] || tail -n 40 "$work/$target/log.txt"
done
exit $failed
