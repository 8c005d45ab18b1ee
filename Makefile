# Horavox — `make run` builds and starts the program, `make test` builds and runs every test,
# `make install` installs it (PREFIX, default /usr/local, and DESTDIR honoured), `make deb`
# builds a Debian package in build-deb/. Each first installs the Debian packages that are
# missing (through sudo when not root).
# `make test` also runs the whole suite under AddressSanitizer and UBSan (leaks fail their
# test) and replays the fuzzers' corpora; `make fuzz` fuzzes each reader FUZZ_SECONDS.
# Each build folder is configured by its preset of CMakePresets.json (an IDE opens the same
# builds): plain and programme (build/), sanitize, fuzz, bench, release (build-deb/).

BUILD    ?= build
BUILD_SANITIZE ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX   ?= /usr/local
DESTDIR  ?=
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PAQUETS_CONSTRUCTION = cmake g++ ninja-build pkg-config qt6-base-dev libpulse-dev \
  qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libsndfile1-dev libcurl4-openssl-dev libgl-dev \
  qt6-qpa-plugins libpulse0 libqt6charts6 qt6-translations-l10n pulseaudio-utils qt6-wayland \
  qt6-tools-dev qt6-l10n-tools
PAQUETS_DEB = dpkg-dev file
PAQUETS_TESTS = $(PAQUETS_DEB) lintian qt6-wayland desktop-file-utils appstream man-db clang-format libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdotool trayer \
  imagemagick pulseaudio pulseaudio-utils pipewire wireplumber pipewire-pulse sox espeak-ng poppler-utils iproute2 dbus \
  dbus-daemon locales python3 python3-dbusmock libssl-dev
PAQUETS_TESTS_BUREAUX = xfce4-panel xfconf sway waybar grim wtype jq qt6-wayland
PAQUETS_TESTS += $(PAQUETS_TESTS_BUREAUX)
PAQUETS_FUZZ = clang libclang-rt-14-dev

# Leak detection on; reports only in third-party libraries are suppressed (commented file).
# The same settings are in the sanitize presets.
ENV_SANITIZE = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test test-etapes build install deb paquets paquets-deb paquets-tests paquets-fuzz bench clean \
  test-sanitize test-fuzz fuzz fuzz-build

# PAQUETS_VUS=1: the packages were just checked (make test's phases).
define installe
	@[ -z "$(PAQUETS_VUS)" ] || exit 0; \
	manque=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || manque="$$manque $$p"; \
	done; \
	if [ -n "$$manque" ]; then \
	  echo "Installation des paquets manquants :$$manque"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$manque; \
	fi
endef

paquets:
	$(call installe,$(PAQUETS_CONSTRUCTION))

paquets-deb: paquets
	$(call installe,$(PAQUETS_DEB))

paquets-tests: paquets
	$(call installe,$(PAQUETS_TESTS))

paquets-fuzz: paquets
	$(call installe,$(PAQUETS_FUZZ))

# The program finds its modules in $(BUILD)/lib/horavox/ through ../lib/horavox/, as the
# installed one does: no path of the build is compiled into it.
build: paquets
	cmake --preset programme -B $(BUILD)
	cmake --build $(BUILD) --target horavox

install: paquets
	cmake --preset programme -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

deb: paquets-deb
	cmake --preset release
	cmake --build --preset release
	rm -f build-deb/horavox_*.deb
	cd build-deb && cpack -G DEB

run: build
	./$(BUILD)/ui/horavox

# Each phase prints its seconds (tests/chrono.sh), and the whole list again at the end.
CHRONO = bash $(CURDIR)/tests/chrono.sh
test: export CHRONO_JOURNAL = $(abspath $(BUILD))/chrono.txt
test:
	@mkdir -p $(BUILD) && rm -f $(CHRONO_JOURNAL)
	@$(CHRONO) total $(MAKE) --no-print-directory test-etapes || \
	  { echo "Durées de make test :"; cat $(CHRONO_JOURNAL); exit 1; }
	@echo "Durées de make test :"; cat $(CHRONO_JOURNAL)

test-etapes:
	@$(CHRONO) paquets $(MAKE) --no-print-directory paquets-tests paquets-fuzz
	@$(CHRONO) configuration cmake --preset plain -B $(BUILD)
	@QT_QPA_PLATFORM=offscreen $(CHRONO) construction cmake --build $(BUILD)
	@$(CHRONO) tests ctest --preset plain --test-dir $(BUILD)
	@$(MAKE) --no-print-directory test-sanitize PAQUETS_VUS=1
	@$(MAKE) --no-print-directory test-fuzz PAQUETS_VUS=1

# The whole suite under AddressSanitizer and UBSan, in a build folder of its own.
test-sanitize: paquets-tests
	@$(CHRONO) "configuration sanitize" cmake --preset sanitize -B $(BUILD_SANITIZE)
	@$(ENV_SANITIZE) QT_QPA_PLATFORM=offscreen $(CHRONO) "construction sanitize" \
	  cmake --build $(BUILD_SANITIZE)
	@$(ENV_SANITIZE) $(CHRONO) "tests sanitize" \
	  ctest --preset sanitize --test-dir $(BUILD_SANITIZE)

# The fuzzers (clang, libFuzzer): a build of their own with the readers instrumented.
fuzz-build: paquets-fuzz
	@$(CHRONO) "configuration fuzz" cmake --preset fuzz -B $(BUILD_FUZZ)
	@$(CHRONO) "construction fuzz" cmake --build $(BUILD_FUZZ) --target fuzzers

# Replays every corpus and every kept crash, then fuzzes each target a few seconds.
test-fuzz: fuzz-build
	@$(CHRONO) "rejeu fuzz" ctest --preset fuzz --test-dir $(BUILD_FUZZ)

fuzz: fuzz-build
	cd $(BUILD_FUZZ) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -L fuzz-long \
	  --timeout 0 -V

bench: paquets-tests
	cmake --preset bench
	cmake --build --preset bench

clean:
	rm -rf $(BUILD) build-bench build-deb $(BUILD_SANITIZE) $(BUILD_FUZZ)

# The plain suite N times in a row with every core kept busy by other processes: per test,
# the runs that failed (tests/sous_charge.sh).
N ?= 10
.PHONY: test-charge
test-charge: paquets-tests
	cmake --preset plain -B $(BUILD)
	QT_QPA_PLATFORM=offscreen cmake --build $(BUILD)
	bash tests/sous_charge.sh $(N) $(BUILD)
