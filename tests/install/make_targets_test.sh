#!/usr/bin/env bash
# The Makefile's housekeeping as a user meets it: `make install` builds what it
# installs and no test, and `make clean` keeps the settings of `make run`.
# (install_test.sh checks that `make uninstall` leaves nothing behind.)
#   make_targets_test.sh SOURCE_DIR
set -u
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $1"
  failed=1
}

# `make install` asks for the target of the installed files only.
make -s -n -C "$source" install "BUILD=$tmp/build" PREFIX="$tmp/prefix" >"$tmp/install.n" 2>&1
grep -q -- '--build .*--target kalvor_installed' "$tmp/install.n" || fail "make install builds more: $(cat "$tmp/install.n")"

# That target needs the program, its window module and authoring tool, and no
# test: the closure of its dependencies in a freshly configured tree.
cmake -S "$source" -B "$tmp/build" -G "Unix Makefiles" --log-level=WARNING >"$tmp/configure.log" 2>&1 ||
  { cat "$tmp/configure.log"; exit 1; }
python3 - "$tmp/build/CMakeFiles/Makefile2" >"$tmp/needed" <<'EOF'
import re, sys
edges = {}
for line in open(sys.argv[1]):
    m = re.match(r'^(\S+)/all: (\S+)/all$', line.strip())
    if m:
        edges.setdefault(m.group(1), []).append(m.group(2))
start = next(t for t in edges if t.endswith('/kalvor_installed.dir'))
seen, todo = set(), [start]
while todo:
    t = todo.pop()
    if t not in seen:
        seen.add(t)
        todo.extend(edges.get(t, []))
print('\n'.join(sorted(seen)))
EOF
for target in kalvor02 kalvor02-issue kalvor_window kalvor_manpage_file kalvor_icons; do
  grep -q "/$target\.dir$" "$tmp/needed" || grep -q "^CMakeFiles/$target\.dir$" "$tmp/needed" ||
    fail "make install does not build $target"
done
grep -E '^(tests|bench|fuzz)/' "$tmp/needed" && fail "make install builds tests"

# `make clean` empties the build folder but for the reader's settings.
mkdir -p "$tmp/clean/build/sub" "$tmp/clean/san"
echo settings >"$tmp/clean/build/kalvor02.CFG"
touch "$tmp/clean/build/kalvor02" "$tmp/clean/build/sub/object.o" "$tmp/clean/san/x"
make -s -C "$source" clean "BUILD=$tmp/clean/build" "BUILD_SAN=$tmp/clean/san" "BUILD_FUZZ=$tmp/clean/fuzz" \
  "WEB_BUILD=$tmp/clean/wb" "WEB=$tmp/clean/web" >"$tmp/clean.log" 2>&1 || fail "make clean: $(cat "$tmp/clean.log")"
[ "$(cat "$tmp/clean/build/kalvor02.CFG" 2>/dev/null)" = settings ] || fail "make clean removed the settings"
[ "$(ls -A "$tmp/clean/build")" = kalvor02.CFG ] || fail "make clean left: $(ls -A "$tmp/clean/build")"
[ -e "$tmp/clean/san" ] && fail "make clean left the sanitizer build"
# A clean without a build folder is no error.
make -s -C "$source" clean "BUILD=$tmp/none" "BUILD_SAN=$tmp/none2" "BUILD_FUZZ=$tmp/none3" \
  "WEB_BUILD=$tmp/none4" "WEB=$tmp/none5" >/dev/null 2>&1 || fail "make clean fails without a build folder"

[ "$failed" = 0 ] && echo "make install, clean behave"
exit "$failed"
