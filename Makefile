# The two commands a new user needs: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEST ?= Zentaro
CMAKE_FLAGS ?=

.PHONY: deps configure build portable run test bench clean

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Lays out the portable program folder. The user's data files are created
# empty only where they are absent; a rebuild never touches them.
portable: build
	@mkdir -p "$(DEST)"
	@cp -f $(BUILD)/zentaro "$(DEST)/zentaro.new" && mv -f "$(DEST)/zentaro.new" "$(DEST)/zentaro"
	@cp -f doc/ZTR.HLP "$(DEST)/ZTR.HLP"
	@cp -f doc/dealer.txt "$(DEST)/dealer.txt"
	@for f in WYJATKI.DAT wyniki.lsz typy.lsz; do [ -e "$(DEST)/$$f" ] || : > "$(DEST)/$$f"; done
	@echo "Program gotowy w katalogu $(DEST)/"

run: portable
	@"$(DEST)/zentaro"

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Benchmarks in a build folder of their own, so the ordinary build stays lean.
BENCH_BUILD ?= build-bench
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZENTARO_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target zentaro_bench >/dev/null
	@$(BENCH_BUILD)/bench/zentaro_bench

clean:
	@rm -rf $(BUILD) $(BENCH_BUILD)
