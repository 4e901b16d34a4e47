#!/bin/bash
# Starts the real application three times in a fresh home under Xvfb with openbox:
# the first start copies the content database, records its version and opens a 1024 x 768
# window; the second start copies nothing; the third finds the copy cut short, puts the bundled
# database back and shows chapter 1.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/first_start}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"
bundled_database=$(dirname "$0")/../../assets/databases/main.db

# First start: nothing in the data directory yet.
start_app first
wait_for 20 "the application window" app_window 1024x768
echo "window: $(app_geometry)"
wait_for 20 "the recorded content version" grep -q '"app-mainDBVersion": 2' "$data_dir/settings.json"
cmp -s "$data_dir/main.db" "$bundled_database" ||
    fail "main.db is not the bundled database"
sleep 1
shot first_start
stop_app

# Second start: the database stays as it is.
before=$(stat -c '%Y.%y' "$data_dir/main.db")
start_app second
wait_for 20 "the application window on the second start" app_window 1024x768
sleep 4 # past the start-up pause and the loader
shot second_start
after=$(stat -c '%Y.%y' "$data_dir/main.db")
[ "$before" = "$after" ] || fail "the second start rewrote main.db"
stop_app

# Third start: the copy was cut to 100 KB (a full disk, a crash while copying).
truncate -s 100K "$data_dir/main.db"
start_app damaged
wait_for 20 "the application window on the third start" app_window 1024x768
window_origin
wait_for_chapter_1 damaged_copy_restored
cmp -s "$data_dir/main.db" "$bundled_database" || fail "the damaged main.db was not replaced"
grep -q "damaged" "$app_log" || fail "the replacement was not logged"
stop_app
echo "1 passed, 0 failed"
