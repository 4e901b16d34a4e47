#!/bin/sh
# Builds the reader alone (no tests, no benchmarks) and starts it.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELARIN_BUILD_TESTS=OFF -DVELARIN_BUILD_BENCHMARKS=OFF
cmake --build build
exec ./build/velarin/velarin
