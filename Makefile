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
PACKAGES   := build-essential cmake pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev \
              libbenchmark-dev clang-format hunspell hunspell-hu imagemagick python3-pil \
              clang clang-14 libclang-rt-14-dev
# The browser build and its test in headless Chromium; npm only where no npm
# came with Node.js.
WEB_PACKAGES := emscripten nodejs chromium $(if $(shell command -v npm),,npm)
BROWSER_TESTS := platform/web/tests/browser
# Emscripten's tools look for their JavaScript modules here.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: run test deps web-deps build build-sanitize build-fuzz fuzz web clean format bench

run: build
	cd $(BUILD) && ./kalvor02

test: build web
	cmake -S . -B $(BUILD) -DKALVOR_WEB_SITE=$(abspath $(WEB))
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) build-sanitize
	cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

# install-missing PACKAGES: installs the Debian packages that are missing
# (as root), or says which command installs them.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get -o DPkg::Lock::Timeout=600 update && \
	      DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y $$missing; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi
endef

deps:
	$(call install-missing,$(PACKAGES))

web-deps: $(BROWSER_TESTS)/node_modules/.package-lock.json
	$(call install-missing,$(WEB_PACKAGES))

# The browser test's npm packages, as its lock file names them.
$(BROWSER_TESTS)/node_modules/.package-lock.json: $(BROWSER_TESTS)/package-lock.json
	$(call install-missing,$(WEB_PACKAGES))
	npm ci --prefix $(BROWSER_TESTS) --no-audit --no-fund

build: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

build-sanitize: deps
	cmake -S . -B $(BUILD_SAN) -DKALVOR_SANITIZE=ON -DKALVOR_FORMAT_CHECK=OFF
	cmake --build $(BUILD_SAN) -j $(JOBS)

# The fuzz targets need clang's libFuzzer; without clang there is nothing to run.
build-fuzz: deps
	@if command -v clang++ >/dev/null; then \
	  cmake -S . -B $(BUILD_FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKALVOR_FUZZ=ON -DKALVOR_WERROR=OFF && \
	  cmake --build $(BUILD_FUZZ) -j $(JOBS) --target kalvor_fuzzers; \
	else echo "clang++ is not installed: no fuzz targets"; fi

fuzz: build-fuzz
	@if command -v clang++ >/dev/null; then fuzz/run_fuzzers.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_JOBS); fi

# The program's figures beside their anchors (docs/performance.md); not part of `make test`.
bench: deps
	bench/compare

# The page, the program as WebAssembly and the archive, in $(WEB)/, ready for
# any static file server. The archive and its directory come from the native build.
web: build web-deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S platform/web -B $(WEB_BUILD) \
	  -DKALVOR_NATIVE_BUILD=$(abspath $(BUILD)) -DKALVOR_WEB_OUTPUT=$(abspath $(WEB))
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

format:
	find base shell archive graphics input reader platform tools tests bench fuzz ./*.cpp ./*.h \( -name '*.cpp' -o -name '*.h' \) \
	  -not -path '*/build*' -not -path '*/node_modules/*' 2>/dev/null | xargs -P $(JOBS) -n 20 clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(WEB_BUILD) $(WEB)
