#!/bin/bash
# The real application at twice the scale under Xvfb with openbox: the window opens at 2048 x 1536
# device pixels and draws the splash, chapter 1, the more menu with its logos and the about sheet
# at that scale. The screenshots show whether text, icons and logos are sharp.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/hidpi}
screen_size=2400x1700
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

export QT_SCALE_FACTOR=2

# Window coordinates of the 1024 x 768 layout, in device pixels.
scaled() { echo $((2 * $1)) $((2 * $2)); }

start_app hidpi
wait_for 20 "the window at twice the size" app_window 2048x1536
window_origin
shot 01_splash
painted_at $(scaled 512 384) 01_splash || fail "nothing drawn in the window"

wait_until_orange $(scaled 6 80) 02_chapter_1 "chapter 1 marked in the drawer"
wait_until_orange $(scaled 990 240) 02_chapter_1 "chapter 1's go-to-verse button"
sleep 1
shot 02_chapter_1
is_maroon $(scaled 600 28) 02_chapter_1 || fail "no application bar at twice the size"

click_at $(scaled ${more_button% *} ${more_button#* })
sleep 1
shot 03_more_menu
click_at $(scaled ${about_entry% *} ${about_entry#* })
wait_for 10 "the about sheet" shows_about_sheet $(scaled ${about_header% *} ${about_header#* }) 04_about

grep -E 'qrc:/.*(Error|TypeError|ReferenceError|Cannot)' "$app_log" && fail "QML errors in the log"
stop_app
echo "1 passed, 0 failed"
