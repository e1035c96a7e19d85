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
targets=(pcx_fuzz markup_fuzz config_fuzz archive_fuzz manifest_fuzz script_fuzz textconv_fuzz pages_fuzz)

seed() {  # seed TARGET NAME: standard input becomes one seed
  mkdir -p "$work/$1/seeds"
  cat >"$work/$1/seeds/$2"
}

make_seeds() {
  rm -rf "$work"/*/seeds
  local file n=0
  for file in "$issue"/*.PCX; do
    # Small pictures only: a big one slows every run of the target.
    [ "$(stat -c %s "$file")" -lt 65536 ] || continue
    { printf '\000\020\020'; cat "$file"; } | seed pcx_fuzz "$(basename "$file")"
  done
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
  seed manifest_fuzz manifest.txt <"$source/issue/manifest.txt"
  for file in "$source"/tests/e2e/cases/*/script.txt; do
    seed script_fuzz "$(basename "$(dirname "$file")")" <"$file"
  done
  printf -- '--headless\000--script=x\000NOXMS\000--xms-kb=12' | seed script_fuzz options
  for file in "$source"/issue/texts/*.txt; do
    seed textconv_fuzz "$(basename "$file")" <"$file"
  done
}

run_one() {  # run_one TARGET
  local target=$1 options=()
  case $target in
    markup_fuzz | pages_fuzz | config_fuzz | archive_fuzz) options+=(-dict="$source/fuzz/markup.dict") ;;
  esac
  case $target in
    pcx_fuzz) options+=(-max_len=70000) ;;
    archive_fuzz) options+=(-max_len=400) ;;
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
