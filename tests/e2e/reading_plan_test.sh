#!/bin/bash
# A reader makes a 30-day plan from the more menu's "阅读计划" sheet, by keyboard: from chapter 58
# (the 28th part) to the end of the Quran, a range or two a day. Today's portion shows at the top of the drawer and above chapter 1's
# introduction; a click on it opens the portion, and scrolling through its ranges, a moment on
# each, marks the day read. After a restart the day is still read and the plan's progress shows.
# Every step is saved as a screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/reading_plan}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

window_close="28 28"
drawer_line="150 90" # the today line, at the top of the drawer
plans_file=$data_dir/reading_plans.json
sheet_header="312 119" # the sheet's light grey header, as the about sheet's

day_read() { grep -q '"read":"' "$plans_file"; }
day_bar_full() { shows_orange 200 128 "$1"; } # the end of the drawer's "今日" bar
# The first screen after a restart, once the drawer's today line shows the day read.
wait_for_chapter_1_below_plan() { # screenshot name
    wait_for 20 "the today line with the day read" day_bar_full "$1"
}

start() { # name of this start
    start_app "$1"
    wait_for 20 "the application window" app_window 1024x768
    window_origin
}

close_window() {
    click_at $window_close
    wait_for 10 "the application to quit" bash -c "! kill -0 $app_pid 2>/dev/null"
}

start first
wait_for_chapter_1 01_first_start

choose_from_more_menu $reading_plans_entry
wait_for 10 "the reading plan sheet" shows_about_sheet $sheet_header 02_sheet
sleep 0.5
shot 02_sheet
# The name field has the keyboard; Tab goes on to the first chapter, and on to the button.
xdotool key Tab ctrl+a
xdotool type 58
for _ in $(seq 6); do xdotool key Tab; sleep 0.1; done
shot 03_form_filled
xdotool key space
wait_for 10 "the plan stored" test -s "$plans_file"
grep -q '"from":"58:1"' "$plans_file" || fail "the plan does not start at 58:1: $(head -c 300 "$plans_file")"
[ "$(grep -o '"date":"' "$plans_file" | wc -l)" = 30 ] || fail "the plan has not 30 days"
sleep 1
shot 04_plan_made
xdotool key Escape
wait_for 10 "the sheet closed" bash -c "! shows_about_sheet $sheet_header 05_today_line"
sleep 1
shot 05_today_line

click_at $drawer_line
sleep 2
shot 06_portion_opened
steps=0
until day_read || [ $steps = 40 ]; do
    click_at 640 400 5 3 40 # a little further down, then a moment there
    sleep 1.3
    steps=$((steps + 1))
done
echo "day 1 read after $steps scroll steps"
day_read || fail "the day was not marked read by scrolling"
sleep 0.5
shot 07_day_read
close_window

start second
wait_for_chapter_1_below_plan 08_after_restart
xdotool mousemove $((origin_x + 700)) $((origin_y + 740))
sleep 0.5
shot 08_after_restart
day_read || fail "the day read was lost"
grep -E 'qrc:/.*(Error|TypeError|ReferenceError|Cannot)' "$work"/app-*.log && fail "QML errors in the log"
close_window
echo "1 passed, 0 failed"
