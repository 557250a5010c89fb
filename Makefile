# The two commands a new user needs: `make run` and `make test`.
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEST ?= Zentaro
CMAKE_FLAGS ?=

.PHONY: deps configure build portable run test test-asan deb deb-check deb-lint fuzz bench tidy format format-check clean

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
	@cp -f $(BUILD)/zentaro-charts.so "$(DEST)/zentaro-charts.so.new" && mv -f "$(DEST)/zentaro-charts.so.new" "$(DEST)/zentaro-charts.so"
	@cp -f doc/ZTR.HLP "$(DEST)/ZTR.HLP"
	@cp -f doc/dealer.txt "$(DEST)/dealer.txt"
	@for f in WYJATKI.DAT wyniki.lsz typy.lsz; do [ -e "$(DEST)/$$f" ] || : > "$(DEST)/$$f"; done
	@echo "Program gotowy w katalogu $(DEST)/"

run: portable
	@"$(DEST)/zentaro"

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package zentaro_<version>_<arch>.deb, at the root of the tree:
# the program alone, in a build folder of its own with Debian's hardening
# flags; CPack lays it out, and dpkg-shlibdeps computes its dependencies.
DEB_BUILD ?= build-deb
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb: deps
	@./scripts/install-package-deps
	@cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DZENTARO_TESTS=OFF \
	    -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
	    -DCMAKE_MODULE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	@rm -f $(DEB_BUILD)/zentaro_*.deb zentaro_*.deb
	@cd $(DEB_BUILD) && cpack >/dev/null
	@mv $(DEB_BUILD)/zentaro_*.deb .
	@ls zentaro_*.deb

# CI's check of the package: unpacked, its desktop entry and metainfo
# validated, and the program started from it once (scripts/check-package).
deb-check: deb
	@./scripts/check-package zentaro_*.deb

# lintian over the package; an error fails, the warnings are listed.
deb-lint: deb
	@./scripts/install-package-deps --lint
	@lintian --fail-on error --display-info zentaro_*.deb

# Benchmarks in a build folder of their own, so the ordinary build stays lean.
# BENCH_ARGS picks rows and scales: make bench BENCH_ARGS="outside --scales 1".
BENCH_BUILD ?= build-bench
BENCH_ARGS ?=
bench:
	@./scripts/install-deps bench
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZENTARO_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target zentaro_bench >/dev/null
	@$(BENCH_BUILD)/bench/zentaro_bench $(BENCH_ARGS)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and with the plain decoding loop of result records in place of the SSE2 one.
ASAN_BUILD ?= build-asan
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTARO_SANITIZE=ON -DZENTARO_PLAIN_DECODE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The readers of untrusted bytes under libFuzzer, FUZZ_SECONDS each; any crash,
# leak, hang or undefined behaviour fails (the input is kept as crash-*).
# A data file of 1 KiB holds 35 results, 32 sets or 128 dates, enough for every
# path of its reader; import texts get room for lines past the length limit.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = results sets nodraw ztr
fuzz:
	@./scripts/install-fuzz-deps
	@cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@$(FUZZ_BUILD)/fuzz_seeds $(FUZZ_BUILD)/seeds
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	    echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	    $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	        -max_len=$$( [ $$t = ztr ] && echo 8192 || echo 1024) -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crash-$$t- \
	        $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/seeds/$$t 2>$(FUZZ_BUILD)/fuzz_$$t.log \
	        || { tail -n 40 $(FUZZ_BUILD)/fuzz_$$t.log; echo "fuzz_$$t: FAILED"; exit 1; }; \
	    grep -E "stat::number_of_executed_units|stat::peak_rss" $(FUZZ_BUILD)/fuzz_$$t.log; \
	done

# clang-tidy with the checks of .clang-tidy over every source of the build and
# the headers they include; any finding fails. The full log is $(BUILD)/tidy.log.
tidy: build
	@./scripts/install-dev-deps
	@run-clang-tidy-14 -p $(BUILD) -j $(JOBS) -quiet '^$(CURDIR)/[a-z]+/[^/]+\.cpp$$' >$(BUILD)/tidy.log 2>&1; \
	    rc=$$?; \
	    grep -vE '^(clang-tidy-14 |[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$$)' $(BUILD)/tidy.log; \
	    [ $$rc -ne 0 ] || echo "clang-tidy: no findings"; \
	    exit $$rc

# The tree's formatting, by its .clang-format; CI fails on any difference.
FORMATTED = git ls-files '*.cpp' '*.h'
format:
	@./scripts/install-dev-deps
	@$(FORMATTED) | xargs clang-format -i

format-check:
	@./scripts/install-dev-deps
	@$(FORMATTED) | xargs clang-format --dry-run -Werror

clean:
	@rm -rf $(BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
