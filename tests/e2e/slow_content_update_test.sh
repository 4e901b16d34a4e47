#!/bin/bash
# A backend that offers newer content and then sends it a few bytes a second: the splash shows
# the download and its skip button, gives up at the download's deadline and the window shows
# chapter 1 from the content in place; at the next start the reader skips the download from the
# keyboard and reads at once. Every step is saved as a screenshot.
#
# The build fixes the backend at 127.0.0.1:9, a port that stays closed for every other test: the
# scenario runs in a network namespace of its own, where it serves the backend on that port.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/slow_content_update}
here=$(realpath "$(dirname "$0")")

if [ -z "${VELARIN_CONTENT_BACKEND_NAMESPACE:-}" ]; then
    export VELARIN_CONTENT_BACKEND_NAMESPACE=1
    exec unshare --user --map-root-user --net "$0" "$app" "$screenshots"
fi
ip link set lo up

source "$here/x11_session.sh"
source "$here/reader_screen.sh"
source "$here/content_backend.sh"
bundled_database=$here/../../assets/databases/main.db
download_deadline=${download_deadline:-120} # seconds, as the build sets it

start() { # name of this start
    start_app "$1"
    wait_for 20 "the application window" app_window 1024x768
    window_origin
}

# The first start, with nothing newer on offer: the bundled content, as every later start must
# show it.
serve_backend none
start reference
keep_chapter_1 01_reference
stop_app

serve_backend 3 trickle
start trickle
wait_for 20 "the download to start" was_requested /content/main.db
download_started=$(date +%s)
sleep 3
shot 02_downloading
wait_for $((download_deadline + 30)) "chapter 1 after the download's deadline" \
    shows_orange 6 80 03_after_deadline
waited=$(($(date +%s) - download_started))
echo "the splash gave up after ${waited} s"
[ "$waited" -ge $((download_deadline - 5)) ] || fail "the splash ended before the deadline"
keep_chapter_1 03_after_deadline
same_image "$work/01_reference.png" "$work/03_after_deadline.png" ||
    fail "chapter 1 does not show the content in place"
cmp -s "$data_dir/main.db" "$bundled_database" || fail "main.db changed"
grep -q '"app-mainDBVersion": 2' "$data_dir/settings.json" || fail "the content version changed"
[ ! -e "$data_dir/tmp/main.db" ] || fail "the partial download was left behind"
stop_app

# The next start tries again, as a download that ran out of time may work another day; the
# reader skips it: Tab reaches the skip button, Space presses it.
start skip
wait_for 20 "the download to start again" was_requested /content/main.db 2
sleep 3
xdotool key Tab
sleep 1
shot 04_skip_focused
xdotool key space
skipped_at=$(date +%s)
wait_for 15 "chapter 1 after the skip" shows_orange 6 80 05_skipped
echo "chapter 1 shown $(($(date +%s) - skipped_at)) s after the skip"
keep_chapter_1 05_skipped
same_image "$work/01_reference.png" "$work/05_skipped.png" ||
    fail "chapter 1 does not show the content in place after the skip"
cmp -s "$data_dir/main.db" "$bundled_database" || fail "main.db changed after the skip"
grep -q "skipped" "$app_log" || fail "the skip was not logged"
stop_app
echo "PASS"
