# The two set-up commands: `make run` and `make test`.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
# make fuzz: seconds each fuzz target runs, and how many run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 8
WEB_BUILD  ?= build-emscripten
WEB        ?= build-web
PREFIX     ?= /usr/local
MANIFEST   ?= $(BUILD)/install_manifest.txt
# Options and parameters for the program under `make run`, e.g. ARGS="--scale=1 NOXMS".
ARGS       ?=

# Debian packages, one list per purpose (cmake/deps.sh knows them on other systems too).
# Reading aloud: espeak-ng's library and header, and its voices with the Hungarian one.
RUN_PACKAGES  := build-essential cmake pkg-config libsdl2-dev libpng-dev libx11-dev \
                 libespeak-ng-dev espeak-ng-data
# The espeak-ng command, which the reading-aloud tests compare the program's speech with.
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev clang-format xvfb xdotool xclip \
                 desktop-file-utils appstream lintian man-db espeak-ng $(DEB_PACKAGES)
# `make deb`: dpkg-deb, dpkg-shlibdeps and the changelog's reader.
DEB_PACKAGES := dpkg-dev
# The spelling check of the issue's texts.
SPELL_PACKAGES := hunspell hunspell-hu
# The tests of the issue authors' toolkit, which make pictures in other programs.
TOOLKIT_PACKAGES := imagemagick python3-pil
# The fuzz targets: clang's libFuzzer.
FUZZ_PACKAGES := clang clang-14 libclang-rt-14-dev
# The browser build and its test in headless Chromium; npm only where no npm
# came with Node.js.
WEB_PACKAGES := emscripten nodejs chromium $(if $(shell command -v npm),,npm)
BROWSER_TESTS := platform/web/tests/browser
# Emscripten's tools look for their JavaScript modules here.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

# `make run` shows a line for each step it builds and nothing once all is
# built; the full builds also name every target they pass.
QUIET_BUILD   := -DCMAKE_RULE_MESSAGES=ON -DCMAKE_TARGET_MESSAGES=OFF
VERBOSE_BUILD := -DCMAKE_RULE_MESSAGES=ON -DCMAKE_TARGET_MESSAGES=ON

.PHONY: run test deps deps-test deps-fuzz web-deps build build-tests build-sanitize build-fuzz fuzz web \
        install uninstall deb clean format bench

# Builds only the program (no tests, no test tools) and runs it in the build
# folder, where its archive is.
run: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || echo "Setting up the build in $(BUILD)/ (the first build takes a minute)"
	@grep -qs 'CMAKE_TARGET_MESSAGES:.*=OFF' $(BUILD)/CMakeCache.txt && \
	  grep -qs 'CMAKE_RULE_MESSAGES:.*=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) $(QUIET_BUILD) --log-level=WARNING >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target kalvor02 -- --no-print-directory -s
	@cd $(BUILD) && ./kalvor02 $(ARGS)

test: build-tests web
	cmake -S . -B $(BUILD) -DKALVOR_WEB_SITE=$(abspath $(WEB))
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) build-sanitize
	cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

deps:
	@sh cmake/deps.sh $(RUN_PACKAGES)

deps-test:
	@sh cmake/deps.sh $(RUN_PACKAGES) $(TEST_PACKAGES) $(SPELL_PACKAGES) $(TOOLKIT_PACKAGES)

deps-fuzz:
	@sh cmake/deps.sh $(RUN_PACKAGES) $(FUZZ_PACKAGES)

web-deps: $(BROWSER_TESTS)/node_modules/.package-lock.json
	@sh cmake/deps.sh $(WEB_PACKAGES)

# The browser test's npm packages, as its lock file names them.
$(BROWSER_TESTS)/node_modules/.package-lock.json: $(BROWSER_TESTS)/package-lock.json
	@sh cmake/deps.sh $(WEB_PACKAGES)
	npm ci --prefix $(BROWSER_TESTS) --no-audit --no-fund

build: deps
	cmake -S . -B $(BUILD) $(VERBOSE_BUILD)
	cmake --build $(BUILD) -j $(JOBS)

build-tests: deps-test build

build-sanitize: deps-test
	cmake -S . -B $(BUILD_SAN) -DKALVOR_SANITIZE=ON -DKALVOR_FORMAT_CHECK=OFF
	cmake --build $(BUILD_SAN) -j $(JOBS)

# The fuzz targets need clang's libFuzzer; without clang there is nothing to run.
build-fuzz: deps-fuzz
	@if command -v clang++ >/dev/null; then \
	  cmake -S . -B $(BUILD_FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKALVOR_FUZZ=ON -DKALVOR_WERROR=OFF && \
	  cmake --build $(BUILD_FUZZ) -j $(JOBS) --target kalvor_fuzzers; \
	else echo "clang++ is not installed: no fuzz targets"; fi

fuzz: build-fuzz
	@if command -v clang++ >/dev/null; then fuzz/run_fuzzers.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_JOBS); fi

# The program's figures beside their anchors (docs/performance.md); not part of `make test`.
bench: deps-test
	bench/compare

# The page, the program as WebAssembly and the archive, in $(WEB)/, ready for
# any static file server. The archive and its directory come from the native build.
web: build web-deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S platform/web -B $(WEB_BUILD) \
	  -DKALVOR_NATIVE_BUILD=$(abspath $(BUILD)) -DKALVOR_WEB_OUTPUT=$(abspath $(WEB))
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Installs the program, its issue, the menu entry, icons, manual page and
# description under PREFIX; the list of what went where is kept for uninstall.
# Only what is installed is built (no tests).
install: deps
	cmake -S . -B $(BUILD) $(VERBOSE_BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target kalvor_installed
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package of what `make install` puts under /usr, in this folder:
# kalvor02_VERSION_ARCH.deb, for `apt install ./kalvor02_*.deb`.
deb: deps
	@sh cmake/deps.sh $(DEB_PACKAGES)
	cmake -S . -B $(BUILD) $(VERBOSE_BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target kalvor_installed
	desktop/deb/build_deb.sh $(BUILD) .

# Removes the installed files, then the program's own folders (those named
# kalvor02) once they are empty; shared folders such as bin/ stay.
uninstall:
	@[ -f $(MANIFEST) ] || { echo "Nothing was installed from $(BUILD)."; exit 1; }
	xargs -r -d '\n' rm -f < $(MANIFEST)
	@sed -n 's|^\(.*/kalvor02\)/[^/]*$$|\1|p' $(MANIFEST) | sort -u | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty
	rm -f $(MANIFEST)

format:
	find base shell archive graphics input reader platform tools tests bench fuzz ./*.cpp ./*.h \( -name '*.cpp' -o -name '*.h' \) \
	  -not -path '*/build*' -not -path '*/node_modules/*' 2>/dev/null | xargs -P $(JOBS) -n 20 clang-format -i

# The settings and bookmarks of `make run` (kalvor02.CFG in $(BUILD)/) stay.
clean:
	[ ! -d $(BUILD) ] || find $(BUILD) -mindepth 1 -maxdepth 1 ! -name kalvor02.CFG -exec rm -rf {} +
	rm -rf $(BUILD_SAN) $(BUILD_FUZZ) $(WEB_BUILD) $(WEB)
