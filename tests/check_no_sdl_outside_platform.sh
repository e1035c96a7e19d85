#!/usr/bin/env bash
# Fails when a C++ file outside platform/ includes an SDL header.
set -u
root=${1:-.}
cd "$root" || exit 2
hits=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' \
  --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc' \
  --exclude-dir=platform --exclude-dir='build*' --exclude-dir=.git . || true)
if [ -n "$hits" ]; then
  echo "SDL included outside platform/:"
  echo "$hits"
  exit 1
fi
echo "no SDL outside platform/"
