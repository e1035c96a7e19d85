#!/usr/bin/env bash
# Fails when a C++ source of the project is not formatted with clang-format.
set -u
root=${1:-.}
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
bad=0
while IFS= read -r file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file"
    bad=1
  fi
done < <(find base shell archive graphics input reader platform tools tests bench main.cpp inspect.cpp inspect.h \
           \( -name '*.cpp' -o -name '*.h' \) -not -path '*/build*' | sort)
[ "$bad" = 0 ] && echo "all sources formatted"
exit "$bad"
