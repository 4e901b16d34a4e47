#!/bin/sh
# Builds the reader with its tests and runs every test through CTest. Every outside address
# points at a closed port on loopback, so no test run ever reaches a real host.
set -eu
cd "$(dirname "$0")/.."
closed=http://127.0.0.1:9
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVELARIN_BACKEND_BASE_URL=$closed/api \
    -DVELARIN_CONTENT_SITE_URL=$closed \
    -DVELARIN_RECITATION_BASE_URL=$closed \
    -DVELARIN_PUBLISHER_SITE_URL=$closed \
    -DVELARIN_DEVELOPER_SITE_URL=$closed \
    -DVELARIN_FACEBOOK_EVENTS_URL=$closed
cmake --build build-tests
ctest --test-dir build-tests --output-on-failure --timeout 300
