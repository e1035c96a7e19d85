#!/usr/bin/env bash
# Fails when a C++ source of the project is not formatted with clang-format.
# One clang-format run per processor, each over its share of the files.
set -u
root=${1:-.}
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
mapfile -t sources < <(find base shell archive graphics input reader platform tools tests bench fuzz ./*.cpp ./*.h \
                         \( -name '*.cpp' -o -name '*.h' \) -not -path '*/build*' -not -path '*/node_modules/*' 2>/dev/null | sed 's#^\./##' | sort)
[ "${#sources[@]}" -gt 0 ] || { echo "no sources found"; exit 1; }
jobs=$(nproc)
per_run=$(( (${#sources[@]} + jobs - 1) / jobs ))
report=$(printf '%s\0' "${sources[@]}" |
  xargs -0 -P "$jobs" -n "$per_run" clang-format --dry-run -Werror 2>&1 >/dev/null)
status=$?
if [ "$status" != 0 ]; then
  grep -oE '^[^:]+\.(cpp|h):' <<<"$report" | sort -u | sed 's/:$//; s/^/not formatted: /'
  [ -n "$report" ] || echo "clang-format failed with status $status"
  exit 1
fi
echo "all ${#sources[@]} sources formatted"
