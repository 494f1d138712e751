# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: all deps build run test gallery clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@cd $(BUILD_DIR) && ./vendrix

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# Every window in every skin: gallery/<window>-<skin>.png, a sampler of every control kind per
# skin (Sampler-<skin>.png) and one contact sheet per skin (sheet-<skin>.png).
gallery: build
	@QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tools/vendrix_gallery gallery
	@echo "Written to gallery/: one sheet-<skin>.png per skin to look through first"

clean:
	rm -rf build build-asan
