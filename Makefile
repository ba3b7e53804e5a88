# The two commands a newcomer needs, each doing all of its own set-up:
#   make run    builds and runs the program under Wine
#   make test   builds and runs every test
.PHONY: all build run test bench fuzz clean

all: build

build:
	@scripts/build.sh

run: build
	@scripts/run.sh

test: build
	@scripts/test.sh

bench: build
	@scripts/bench.sh

fuzz: build
	@scripts/fuzz.sh

clean:
	rm -rf build
