# Front door of the build. Every target installs missing Debian packages first,
# then configures and builds with CMake + Ninja into $(BUILD_DIR).
#
#   make run     build the game and its content only (no tests), start it
#   make test    build, then run the whole test suite through CTest
#   make build   build only (the content pack included)
#   make check-content   compile the content pack and check it against the game's needs
#   make screenshots     headless pictures of the game at phone and tablet sizes, and the road
#                        bot's gallery of every screen in both languages
#   make test-threads   the test binaries of the threaded code under ThreadSanitizer
#   make soak MINUTES=N  the road played again and again for N minutes, a row a minute
#   make bench   benchmarks; ends with one `ratio NAME VALUE` line per headline figure
#   make fuzz    libFuzzer targets (clang), built into $(BUILD_DIR)-fuzz
#   make fuzz-run SECONDS=N   every fuzz target for N seconds, one line each
#
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# SANITIZE=thread with ThreadSanitizer (give it its own BUILD_DIR, e.g. build-tsan).

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE ?= 0
JOBS ?= $(shell nproc)
RUN_ARGS ?=

# ccache (when installed) keys objects on paths relative to the source tree, so work trees share them.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

ifeq ($(SANITIZE),thread)
SANITIZER_FLAGS = -DDOCTOR_SANITIZE=0 -DDOCTOR_TSAN=1
else
SANITIZER_FLAGS = -DDOCTOR_SANITIZE=$(SANITIZE) -DDOCTOR_TSAN=0
endif
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(SANITIZER_FLAGS)

.PHONY: all deps configure build run test test-threads check-content screenshots soak bench fuzz fuzz-run clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target doctor content
	@$(BUILD_DIR)/bin/doctor $(RUN_ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Files, HTTP, resource updates and the platform services run threads: their test binaries
# (tests/engine, tests/services, tests/platform) run whole under ThreadSanitizer, built into
# $(BUILD_DIR)-tsan.
test-threads: deps
	@cmake -S . -B $(BUILD_DIR)-tsan -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DDOCTOR_SANITIZE=0 -DDOCTOR_TSAN=1 > /dev/null
	@cmake --build $(BUILD_DIR)-tsan -j $(JOBS) --target engine_tests services_tests platform_tests
	@cd $(BUILD_DIR)-tsan && ctest --output-on-failure -j $(JOBS) --timeout 300 \
		-L '^(engine|services|platform)$$'

check-content: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target check-content

# One picture per frame size after SHOT_SECONDS of play, with a throw-away save folder.
SHOT_SIZES ?= 720x1280 1080x1920 768x1024 800x1280
SHOT_SECONDS ?= 1
# Then the road bot plays the road (ROAD_ARGS narrows it, e.g. ROAD_ARGS="--patients gw
# --stages 1-2") at each of ROAD_SIZES in each of ROAD_LANGS, writing every screen and dialog and a
# contact sheet into $(BUILD_DIR)/screenshots/SIZE-LANG/; the contact sheets are copied to
# docs/screens/road-SIZE-LANG.png, which the README shows.
ROAD_SIZES ?= 720x1280 768x1024
ROAD_LANGS ?= en zh
ROAD_ARGS ?=
# Then each mini-game alone, won by its bot and lost by an idle player (--seed 3): its picture
# in play, the game-over screen and a contact sheet in $(BUILD_DIR)/screenshots/minigame-ID-HOW/.
MINIGAME_IDS ?= 0 1 2 3 4 5 6 7
screenshots: build
	@mkdir -p $(BUILD_DIR)/screenshots docs/screens
	@for size in $(SHOT_SIZES); do \
		$(BUILD_DIR)/bin/doctor --headless --seconds $(SHOT_SECONDS) --frame-size $$size \
			--writable $(BUILD_DIR)/screenshots/data-$$size \
			--screenshot $(BUILD_DIR)/screenshots/doctor-$$size.png \
			--log $(BUILD_DIR)/screenshots/doctor-$$size.log > /dev/null 2>&1 \
			|| { echo "doctor failed at $$size: see $(BUILD_DIR)/screenshots/doctor-$$size.log"; exit 1; }; \
		echo "$(BUILD_DIR)/screenshots/doctor-$$size.png"; \
	done
	@for size in $(ROAD_SIZES); do for lang in $(ROAD_LANGS); do \
		dir=$(BUILD_DIR)/screenshots/$$size-$$lang; rm -rf $$dir $$dir-data; \
		$(BUILD_DIR)/bin/doctor --headless --frame-size $$size --lang $$lang --writable $$dir-data \
			--gallery $$dir-data/gallery --autoplay road $(ROAD_ARGS) --shots $$dir \
			--log $$dir.log > /dev/null 2>&1 \
			|| { echo "the road bot failed at $$size in $$lang: see $$dir.log"; exit 1; }; \
		cp $$dir/contact-sheet.png docs/screens/road-$$size-$$lang.png; \
		echo "$$dir/contact-sheet.png"; \
	done; done
	@for id in $(MINIGAME_IDS); do for how in win lose; do \
		dir=$(BUILD_DIR)/screenshots/minigame-$$id-$$how; rm -rf $$dir $$dir-data; \
		$(BUILD_DIR)/bin/doctor --headless --writable $$dir-data --preview minigame:$$id --seed 3 \
			--autoplay minigame:$$how --shots $$dir --log $$dir.log > /dev/null 2>&1 \
			|| { echo "mini-game $$id ($$how) failed: see $$dir.log"; exit 1; }; \
		echo "$$dir/contact-sheet.png"; \
	done; done

# The road again and again, each run in a fresh save folder: frames, frame time, memory and
# open files every minute; fails on a sanitizer report, a stuck or failed run, or memory growth
# (scripts/soak.sh; SANITIZE=1 BUILD_DIR=build-asan for the checked build).
MINUTES ?= 5
soak: build
	@./scripts/soak.sh $(BUILD_DIR) $(MINUTES)

bench: deps
	@cmake -S . -B $(BUILD_DIR)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOCTOR_SANITIZE=0 > /dev/null
	@cmake --build $(BUILD_DIR)-bench -j $(JOBS) --target benchmarks
	@./scripts/run-benchmarks.sh $(BUILD_DIR)-bench/bin

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_DIR)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DDOCTOR_FUZZ=1 > /dev/null
	@cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target fuzzers

# FUZZ_JOBS targets at a time, FUZZ_RSS_MB each, at most FUZZ_RUNS inputs each
# when set; FUZZ_TARGETS picks some. Findings: $(BUILD_DIR)-fuzz/findings/TARGET/.
SECONDS ?= 60
FUZZ_JOBS ?= 4
FUZZ_RSS_MB ?= 2048
FUZZ_RUNS ?= 0
FUZZ_TARGETS ?=
fuzz-run: fuzz
	@./fuzz/run-fuzzers.sh $(BUILD_DIR)-fuzz $(BUILD_DIR)/content $(SECONDS) $(FUZZ_JOBS) \
		$(FUZZ_RSS_MB) $(FUZZ_RUNS) $(FUZZ_TARGETS)

clean:
	@rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz $(BUILD_DIR)-tsan
