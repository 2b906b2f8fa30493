# Front door of the project.
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build with sanitizers, run every test
#   make bench  build optimised and run the benchmarks
#   make bench-peers  the game beside GNOME Aisleriot (bench/peers.py), a few minutes

BUILD_TEST    := build/test
BUILD_RELEASE := build/release
JOBS          ?= $(shell nproc)
CMAKE_COMMON  := -G Ninja -Wno-dev

.PHONY: deps play test bench bench-peers release clean

deps:
	@bash scripts/install-deps.sh

# The game alone (with its generated art and catalogues), optimised.
release: deps
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF > /dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS) --target solitaire

play: release
	$(BUILD_RELEASE)/src/app/solitaire

test: deps
	@cmake -S . -B $(BUILD_TEST) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLITAIRE_SANITIZE=ON -DSOLITAIRE_BENCH=OFF > /dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=ON > /dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)
	@for b in $(BUILD_RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

bench-peers: release
	@python3 bench/peers.py --game $(BUILD_RELEASE)/src/app/solitaire $(PEERS)

clean:
	rm -rf build
