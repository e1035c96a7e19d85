#!/bin/sh
# deps.sh DEBIAN-PACKAGE...: checks that what each package provides is there.
# With dpkg the packages themselves are asked for; without it, each is probed
# by what it provides (a command or a pkg-config module). Missing packages are
# installed with apt-get when run as root on Debian; otherwise the commands
# for Debian, Fedora and Arch are printed and the check fails.

# The probe of a Debian package, and its names on Fedora and Arch.
describe() {
  case "$1" in
    build-essential) probe="cmd c++ && cmd make" fedora="gcc-c++ make" arch="base-devel" ;;
    cmake) probe="cmd cmake" fedora=cmake arch=cmake ;;
    pkg-config) probe="cmd pkg-config" fedora=pkgconf-pkg-config arch=pkgconf ;;
    libsdl2-dev) probe="module sdl2" fedora=SDL2-devel arch=sdl2 ;;
    libpng-dev) probe="module libpng" fedora=libpng-devel arch=libpng ;;
    libx11-dev) probe="module x11" fedora=libX11-devel arch=libx11 ;;
    libespeak-ng-dev) probe="module espeak-ng" fedora=espeak-ng-devel arch=espeak-ng ;;
    espeak-ng-data) probe="voice_data hu" fedora=espeak-ng arch=espeak-ng ;;
    espeak-ng) probe="cmd espeak-ng" fedora=espeak-ng arch=espeak-ng ;;
    libgtest-dev) probe="module gtest" fedora=gtest-devel arch=gtest ;;
    libgmock-dev) probe="module gmock" fedora=gmock-devel arch=gtest ;;
    libbenchmark-dev) probe="module benchmark" fedora=google-benchmark-devel arch=benchmark ;;
    clang-format) probe="cmd clang-format" fedora=clang-tools-extra arch=clang ;;
    xvfb) probe="cmd Xvfb" fedora=xorg-x11-server-Xvfb arch=xorg-server-xvfb ;;
    desktop-file-utils) probe="cmd desktop-file-validate" fedora=desktop-file-utils arch=desktop-file-utils ;;
    appstream) probe="cmd appstreamcli" fedora=appstream arch=appstream ;;
    dpkg-dev) probe="cmd dpkg-shlibdeps" fedora=dpkg-dev arch=dpkg ;;
    man-db) probe="cmd man" fedora=man-db arch=man-db ;;
    hunspell) probe="cmd hunspell" fedora=hunspell arch=hunspell ;;
    hunspell-hu) probe="dictionary hu_HU" fedora=hunspell-hu arch=hunspell-hu ;;
    clang) probe="cmd clang++" fedora=clang arch=clang ;;
    clang-14) probe="cmd clang++-14 || cmd clang++" fedora=clang arch=clang ;;
    libclang-rt-14-dev) probe="fuzzer_runtime" fedora=compiler-rt arch=compiler-rt ;;
    emscripten) probe="cmd emcc" fedora=emscripten arch=emscripten ;;
    nodejs) probe="cmd node" fedora=nodejs arch=nodejs ;;
    chromium) probe="cmd chromium || cmd chromium-browser" fedora=chromium arch=chromium ;;
    npm) probe="cmd npm" fedora=npm arch=npm ;;
    imagemagick) probe="cmd convert" fedora=ImageMagick arch=imagemagick ;;
    python3-pil) probe="python3 -c 'import PIL' 2>/dev/null" fedora=python3-pillow arch=python-pillow ;;
    *) probe="cmd $1" fedora=$1 arch=$1 ;;
  esac
}

cmd() { command -v "$1" >/dev/null 2>&1; }
module() { pkg-config --exists "$1" 2>/dev/null; }
fuzzer_runtime() { echo 'int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' | clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; }
voice_data() {
  for folder in /usr/lib/*/espeak-ng-data /usr/lib64/espeak-ng-data /usr/share/espeak-ng-data; do
    [ -e "$folder/$1_dict" ] && return 0
  done
  return 1
}
dictionary() { [ -e "/usr/share/hunspell/$1.dic" ] || [ -e "/usr/share/myspell/$1.dic" ]; }

present() {
  if cmd dpkg-query; then
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
  else
    describe "$1"
    eval "$probe"
  fi
}

missing="" fedora_missing="" arch_missing=""
for package in "$@"; do
  present "$package" && continue
  describe "$package"
  missing="$missing $package"
  fedora_missing="$fedora_missing $fedora"
  arch_missing="$arch_missing $arch"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ] && cmd apt-get; then
  echo "Installing:$missing"
  apt-get -o DPkg::Lock::Timeout=600 update &&
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y $missing
  exit $?
fi
echo "Missing:$missing. Install them with one of:"
echo "  Debian, Ubuntu: sudo apt-get install -y$missing"
echo "  Fedora:         sudo dnf install -y$(echo "$fedora_missing" | tr ' ' '\n' | sort -u | tr '\n' ' ' | sed 's/ $//')"
echo "  Arch:           sudo pacman -S --needed$(echo "$arch_missing" | tr ' ' '\n' | sort -u | tr '\n' ' ' | sed 's/ $//')"
exit 1
