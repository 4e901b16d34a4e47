#!/bin/sh
# Builds the reader and runs every test through CTest, each test program built once:
# - a plain build of the application, the real-audio test and the benchmarks runs the end-to-end
#   scenarios (the real executable in a real window) and the recordings at a sound server:
#   GStreamer and the X server's libraries are not built with the sanitizers and only add noise
#   under them, and a window or a sound server wants the speed of a plain build;
# - a build with AddressSanitizer and UndefinedBehaviorSanitizer runs every other test.
# The sanitizer build runs while the scenarios run, as they spend most of their time waiting on a
# window.
# Every outside address points at a closed port on loopback, so no test run ever reaches a real
# host.
set -eu
cd "$(dirname "$0")/.."
closed=http://127.0.0.1:9
configure() { # build directory, extra CMake arguments...
    dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja \
        -DVELARIN_BACKEND_BASE_URL=$closed/api \
        -DVELARIN_CONTENT_SITE_URL=$closed \
        -DVELARIN_RECITATION_BASE_URL=$closed \
        -DVELARIN_PUBLISHER_SITE_URL=$closed \
        -DVELARIN_DEVELOPER_SITE_URL=$closed \
        -DVELARIN_FACEBOOK_EVENTS_URL=$closed \
        "$@"
}

# A content download that a scenario lets run to its deadline takes 20 s instead of two minutes.
configure build-tests -DCMAKE_BUILD_TYPE=Debug -DVELARIN_BUILD_UNIT_TESTS=OFF \
    -DVELARIN_CONTENT_DOWNLOAD_SECONDS=20
cmake --build build-tests

# Line tables are all a sanitizer report needs; full debug information in every test binary
# would take several gigabytes of disk.
configure build-sanitizers -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG='-O1 -g1' \
    -DVELARIN_SANITIZERS=address,undefined -DVELARIN_BUILD_BENCHMARKS=OFF
# At the lowest priority, so that it never slows the window or the sound down.
nice -n 19 cmake --build build-sanitizers >build-sanitizers/build.log 2>&1 &
sanitizer_build=$!
trap 'kill "$sanitizer_build" 2>/dev/null || true' EXIT
ctest --test-dir build-tests --output-on-failure --timeout 300 -L 'e2e|real_audio'
if ! wait "$sanitizer_build"; then
    cat build-sanitizers/build.log
    exit 1
fi
ASAN_OPTIONS=detect_leaks=0:strict_init_order=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitizers --output-on-failure --timeout 600 -j2 -LE 'e2e|real_audio'
