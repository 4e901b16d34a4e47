#!/bin/sh
# Builds the reader with its tests and runs every test through CTest.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build-tests
ctest --test-dir build-tests --output-on-failure --timeout 300
