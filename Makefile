# Front door of the project.
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build with sanitizers, run every test
#   make bench  build optimised and run the benchmarks
#   make web    build the browser version (build/web) and serve it on 127.0.0.1
#   make bench-peers  the game beside GNOME Aisleriot (bench/peers.py), a few minutes
#   make fuzz   fuzz every reader with clang's libFuzzer, FUZZ_TIME seconds each (default 60)
#   make server the game's server on 127.0.0.1:8080 over SQLite in build/server-data

BUILD_TEST    := build/test
BUILD_RELEASE := build/release
# The web build: wasm libraries (built once), a desktop build for the art
# generators and app icons, the Emscripten build of the game, and the page.
WASM_HOST     := build/wasm-host
WASM_GAME     := build/wasm-game
WEB_SITE      := build/web
WEB_PORT      ?= 8080
JOBS          ?= $(shell nproc)
CMAKE_COMMON  := -G Ninja -Wno-dev

FUZZ_TIME     ?= 60
FUZZ_JOBS     ?= $(shell n=$$(nproc); [ $$n -gt 4 ] && n=4; echo $$n)

.PHONY: deps play test bench bench-peers fuzz release server web web-build clean

deps:
	@bash scripts/install-deps.sh

# The game alone (with its generated art and catalogues), optimised.
release: deps
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF > /dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target solitaire

play: release
	$(BUILD_RELEASE)/src/app/solitaire $(ARGS)

SERVER_PORT ?= 8080
server: deps
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF > /dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target solitaire-server
	$(BUILD_RELEASE)/src/server/solitaire-server --data build/server-data --port $(SERVER_PORT)

# The web build (its log in build/web-build.log) runs beside the sanitizer
# build and its suites; then headless Chromium plays it (tests/web, its one npm
# package installed when the lock file changes; screenshots in build/web-shots).
test: deps
	@cmake -S . -B $(BUILD_TEST) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLITAIRE_SANITIZE=ON -DSOLITAIRE_BENCH=OFF > /dev/null
	@mkdir -p build; make --no-print-directory web-build > build/web-build.log 2>&1 & web=$$!; \
	cmake --build $(BUILD_TEST) -j $(JOBS) && (cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)); native=$$?; \
	wait $$web || { tail -n 40 build/web-build.log; echo "make web-build failed: build/web-build.log"; exit 1; }; \
	[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
	  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error || exit 1; \
	node tests/web/web.test.mjs $(WEB_SITE) build/web-shots && [ $$native -eq 0 ]

bench: deps
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=ON > /dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)
	@for b in $(BUILD_RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

bench-peers: release
	@python3 bench/peers.py --game $(BUILD_RELEASE)/src/app/solitaire $(PEERS)

# Every fuzz target of tests/fuzz for FUZZ_TIME seconds, FUZZ_JOBS at once;
# fails when anything was found (scripts/fuzz.sh says what and where).
fuzz: deps
	@FUZZ_JOBS=$(FUZZ_JOBS) JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_TIME)

# The wasm libraries build beside the desktop generators.
web-build: deps
	@JOBS=$(JOBS) bash scripts/build-wasm-libs.sh build & libs=$$!; \
	cmake -S . -B $(WASM_HOST) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF > /dev/null && \
	cmake --build $(WASM_HOST) -j $(JOBS) --target resources web-art; host=$$?; \
	wait $$libs && [ $$host -eq 0 ]
	@emcmake cmake -S . -B $(WASM_GAME) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release \
	  -DSOLITAIRE_WEB_HOST=$(abspath $(WASM_HOST)) -DSOLITAIRE_WEB_OUTPUT=$(abspath $(WEB_SITE)) > /dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WASM_GAME) -j $(JOBS)

web: web-build
	python3 scripts/serve-web.py $(WEB_SITE) $(WEB_PORT)

clean:
	rm -rf build
