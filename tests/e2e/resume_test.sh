#!/bin/bash
# A reader comes back: chapter 2 read down to a later range and the window closed; the next
# start offers that place above chapter 1's introduction, and one click opens chapter 2 there.
# A range page is bookmarked; after a restart the drawer's bookmarks open it. With "start where I
# left off" switched on in the settings, the next start opens the last place itself. Every step
# is saved as a screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/resume}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

window_close="28 28"
continue_line="700 85" # the continue line, above chapter 1's introduction
stored_place() { grep -o '"app-last_reading_place": "[^"]*"' "$data_dir/settings.json" | cut -d'"' -f4; }
place_is() { [ "$(stored_place)" = "$1" ]; }

start() { # name of this start, screenshot name
    start_app "$1"
    wait_for 20 "the application window" app_window 1024x768
    window_origin
}

# Closes the window as a reader does, with the strip's close button.
close_window() {
    click_at $window_close
    wait_for 10 "the application to quit" bash -c "! kill -0 $app_pid 2>/dev/null"
}

start first
wait_for_chapter_1 01_first_start
wait_for 5 "the settings file" test -s "$data_dir/settings.json"
[ -z "$(stored_place)" ] || fail "a place stored before the reader read anything"

click_at 150 133 # chapter 2 in the drawer
wait_until_orange 6 80 02_chapter_2 "chapter 2 marked in the drawer, scrolled to the top"
sleep 2
for _ in $(seq 12); do click_at 640 400 5 5 40; sleep 0.3; done
settle 03_chapter_2_read
sleep 1.5
place=$(stored_place)
[[ "$place" == "chapter 2:"* ]] || fail "the place read is not stored: '$place'"
[ "$place" != "chapter 2:1-7" ] || fail "the place did not follow the scrolling"
close_window
echo "stored: $place"

start second
wait_for_chapter_1_with_offer 04_second_start
click_at $continue_line
wait_until_orange 6 80 05_continued "chapter 2 marked in the drawer"
settle 05_continued
# Chapter 2 opened at that range tells it as its place at once: it has not moved since.
sleep 1.5
place_is "$place" || fail "the continue line opened chapter 2 at $(stored_place), not at $place"

icon=$(first_subject_icon 05_continued)
[ -n "$icon" ] || fail "no range subject in view"
xdotool mousemove $((origin_x + ${icon% *})) $((origin_y + ${icon#* })) click 1
wait_until_orange 990 "$range_go_y" 06_range "the range page's go-to-verse button"
sleep 1.5
shot 06_range
range_place=$(stored_place)
[[ "$range_place" == "range 2:"* ]] || fail "the range page is not stored as the place: $range_place"

scroll_to_arrows 07_range_end
bookmark_button="529 654" # on the card, beside share, with the list at its end
click_at $bookmark_button
sleep 0.5
shot 08_bookmarked
close_window

start third
wait_for_chapter_1_with_offer 09_third_start
for _ in $(seq 5); do click_at 150 400 4 10 20; sleep 0.2; done # the drawer, up to its top
settle 10_drawer_top
[ "$(stored_place)" = "range ${place#chapter }" ] || fail "the range page was not the place at quit: $(stored_place)"
click_at 150 129 # "书签 (1)"
settle 11_bookmarks_open
click_at 120 182 # the bookmark
wait_until_orange 990 "$range_go_y" 12_bookmark_opened "the bookmarked range's page"
sleep 1.5
shot 12_bookmark_opened
place_is "range ${place#chapter }" || fail "the bookmark opened $(stored_place)"

choose_from_more_menu $settings_entry
wait_for 10 "the settings sheet" shows_maroon $settings_header 13_settings
click_at 700 600 5 5 40 # the sheet's list down to its end, past the colours
settle 13_settings
click_at 700 711 # "启动时打开上次阅读的位置", the row's text, below the colours
wait_for 5 "the switch stored" grep -q '"app-open_last_place_at_start": 1' "$data_dir/settings.json"
shot 14_switched_on
xdotool key Escape
close_window

# Straight back to the bookmarked range's page, chapter 2 below it.
start fourth
wait_until_orange 990 "$range_go_y" 15_fourth_start "the last range page, opened at start"
sleep 1.5
shot 15_fourth_start
is_orange 6 80 15_fourth_start || fail "chapter 2 is not marked in the drawer"
place_is "range ${place#chapter }" || fail "the fourth start opened $(stored_place)"
click_at $((content_left + 28)) 28 # Back, in the application bar
sleep 2
shot 16_back_to_chapter_2
place_is "$place" || fail "Back did not land on chapter 2 at the range: $(stored_place)"

grep -E 'qrc:/.*(Error|TypeError|ReferenceError|Cannot)' "$work"/app-*.log && fail "QML errors in the log"
close_window
echo "1 passed, 0 failed"
