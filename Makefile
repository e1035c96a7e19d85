# The two set-up commands: `make run` and `make test`.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
# make fuzz: seconds each fuzz target runs, and how many run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 8
PACKAGES   := build-essential cmake pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev \
              libbenchmark-dev clang-format hunspell hunspell-hu imagemagick python3-pil \
              clang clang-14 libclang-rt-14-dev

.PHONY: run test deps build build-sanitize build-fuzz fuzz clean format bench

run: build
	cd $(BUILD) && ./kalvor02

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) build-sanitize
	cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do \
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

format:
	find base shell archive graphics input reader platform tools tests bench fuzz ./*.cpp ./*.h \( -name '*.cpp' -o -name '*.h' \) \
	  -not -path '*/build*' -not -path '*/node_modules/*' 2>/dev/null | xargs -P $(JOBS) -n 20 clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
