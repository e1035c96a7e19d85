#!/usr/bin/env bash
# The dependency check on a system without dpkg and apt-get: what is there is
# found by its command or pkg-config module, and what is missing is printed
# with the install commands of Debian, Fedora and Arch.
#   deps_check_test.sh SOURCE_DIR
set -u
source=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for tool in sh cmake c++ make pkg-config grep tr sort sed id; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
failed=0
output=$(PATH=$bin sh "$source/cmake/deps.sh" build-essential cmake pkg-config libpng-dev libkalvor-none-dev no-such-tool)
code=$?
[ "$code" = 1 ] || { echo "exit $code, expected 1"; failed=1; }
expect() {
  grep -qF -- "$1" <<<"$output" || { echo "missing: $1"; failed=1; }
}
expect "Missing: libkalvor-none-dev no-such-tool."
expect "Debian, Ubuntu: sudo apt-get install -y libkalvor-none-dev no-such-tool"
expect "Fedora:         sudo dnf install -y libkalvor-none-dev no-such-tool"
expect "Arch:           sudo pacman -S --needed libkalvor-none-dev no-such-tool"
output=$(PATH=$bin sh "$source/cmake/deps.sh" build-essential cmake libpng-dev)
code=$?
[ "$code" = 0 ] && [ -z "$output" ] || { echo "all present: exit $code, '$output'"; failed=1; }
# A probe by pkg-config module: a missing module is reported under each name.
output=$(PATH=$bin PKG_CONFIG_PATH= PKG_CONFIG_LIBDIR=/nonexistent sh "$source/cmake/deps.sh" libsdl2-dev)
expect "Fedora:         sudo dnf install -y SDL2-devel"
expect "Arch:           sudo pacman -S --needed sdl2"
[ "$failed" = 0 ] && echo "dependency check works without dpkg"
exit "$failed"
