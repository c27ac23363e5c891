# The front door. CMake and Ninja do the building; every target first installs the packages it lacks.

BUILD_PACKAGES := g++ cmake ninja-build pkg-config libsdl2-dev libgl-dev libgl1 libgl1-mesa-dri libegl1 libegl-mesa0 \
                  libpng-dev libjpeg-dev libmikmod-dev libcdio-dev
TEST_PACKAGES  := clang-19 libclang-rt-19-dev llvm-19 clang-format-19 libgtest-dev libgmock-dev xvfb xdotool xclip
BENCH_PACKAGES := libbenchmark-dev lua5.4

JOBS    ?= $(shell nproc)
SOURCES  = $(shell find $(wildcard src kit sample tests fuzz bench) -name '*.cpp' -o -name '*.h')

# $(call build,folder,CMake options,targets)
define build
	@test -f $(1)/build.ninja || cmake -S . -B $(1) -G Ninja --log-level=WARNING $(2)
	@cmake --build $(1) -j $(JOBS) $(if $(3),--target $(3))
endef

.PHONY: all run test test-build soak threads fuzz fuzz-build bench format tidy clean

all:
	@tools/install-packages $(BUILD_PACKAGES)
	$(call build,build,-DCMAKE_BUILD_TYPE=Release)

run: all
ifeq ($(DISPLAY)$(WAYLAND_DISPLAY)$(SDL_VIDEODRIVER),)
	@echo "There is no display, so the sample runs as a dedicated server. Type quit to end it."
	build/kestrune -basedir build/game -dedicated +map start $(ARGS)
else
	build/kestrune -basedir build/game -window $(ARGS)
endif

test-build:
	@tools/install-packages $(BUILD_PACKAGES) $(TEST_PACKAGES)
	$(call build,build/test,-DCMAKE_CXX_COMPILER=clang++-19 -DKESTRUNE_TESTS=ON \
	    -DKESTRUNE_SANITIZERS=$(SANITIZERS),$(TARGETS))
test-build: SANITIZERS := address,undefined

# ONLY=pattern runs the tests whose names match.
test: test-build
	@clang-format-19 --dry-run --Werror $(SOURCES)
	ctest --test-dir build/test -j $(JOBS) --output-on-failure --no-tests=error $(if $(ONLY),-R '$(ONLY)')

# The long forms of the soaks, side by side. SEED=number repeats a run; ONLY=Server or ONLY=Client runs one.
soak: TARGETS := soak_tests
soak: test-build
	@printf '%s\n' $(or $(ONLY),Server Client) | KESTRUNE_SOAK=1 $(if $(SEED),KESTRUNE_SEED=$(SEED)) LP_NUM_THREADS=1 \
	    xargs -P $(JOBS) -I NAME build/test/tests/soak_tests '--gtest_filter=NAMESoak.*'

# The audio, CD, resolver and parent threads under ThreadSanitizer.
threads:
	@tools/install-packages $(BUILD_PACKAGES) $(TEST_PACKAGES)
	$(call build,build/threads,-DCMAKE_CXX_COMPILER=clang++-19 -DKESTRUNE_TESTS=ON \
	    -DKESTRUNE_SANITIZERS=thread,threads_tests)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/threads --output-on-failure --no-tests=error -R '^threads\.'

fuzz-build:
	@tools/install-packages $(BUILD_PACKAGES) $(TEST_PACKAGES)
	$(call build,build/fuzz,-DCMAKE_CXX_COMPILER=clang++-19 -DKESTRUNE_FUZZ=ON \
	    -DKESTRUNE_SANITIZERS=$(SANITIZERS),kestrune_fuzz game)
fuzz-build: SANITIZERS := undefined,address

# Each target runs for TIME seconds, JOBS of them at once. ONLY=name runs one.
fuzz: TIME ?= 600
fuzz: fuzz-build
	@printf '%s\n' $(or $(ONLY),$(basename $(notdir $(wildcard fuzz/targets/*.cpp)))) | \
	    xargs -P $(JOBS) -n 1 tools/fuzz $(TIME)

bench:
	@tools/install-packages $(BUILD_PACKAGES) $(BENCH_PACKAGES)
	$(call build,build/bench,-DCMAKE_BUILD_TYPE=Release -DKESTRUNE_BENCH=ON)
	build/bench/bench/kestrune_bench $(ARGS) > build/bench/figures.txt
	build/bench/bench/kestrune_frame_bench $(ARGS) >> build/bench/figures.txt
	@awk '!seen[$$0]++' build/bench/figures.txt

.PHONY: reference
reference: all
	@tools/install-packages python3
	tools/reference build/kestrune build/game > build/reference.md
	@mv build/reference.md docs/reference.md

format:
	@tools/install-packages clang-format-19
	@clang-format-19 -i $(SOURCES)

tidy: test-build
	@tools/install-packages clang-tidy-19
	run-clang-tidy-19 -quiet -j $(JOBS) -p build/test '$(CURDIR)/(src|kit|sample)/'

clean:
	rm -rf build
