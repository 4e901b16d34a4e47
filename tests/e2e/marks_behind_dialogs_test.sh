#!/bin/bash
# The verses keep every mark behind the note dialog and the sheets, with the real application
# under Xvfb with openbox: chapter 2 is scrolled until its first range's buttons show beside the
# verses, then, several times over, a note is sent and fails (no backend), the dialog is closed
# and the settings and about sheets are opened and closed. The verses behind the dialog must look
# the same every time, and the same as before once it is closed. Every step is saved as a
# screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/marks_behind_dialogs}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

rounds=6
drawer_row_x=6
verses=640x80+345+62 # 2:1-3, above the dialog
report_button="360 538"
name_field="507 294"
email_field="507 372"
note_field="507 472"
send_button="905 582"
settings_entry="870 84"

start_app marks
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1
click_at 150 133 # chapter 2 in the drawer
wait_for 30 "chapter 2" shows_orange "$drawer_row_x" 80 02_chapter_2
sleep 2
click_at 640 400 5 3 100
settle 03_scrolled
crop 03_scrolled "$verses" "$work/verses.png"

for round in $(seq $rounds); do
    click_at $report_button
    sleep 1.5
    for field in "$name_field a" "$email_field a@example.com" "$note_field note"; do
        set -- $field
        click_at "$1" "$2"
        xdotool type --delay 30 "$3"
    done
    click_at $send_button
    sleep 2
    shot "04_note_failed_$round"
    crop "04_note_failed_$round" "$verses" "$work/behind_$round.png"
    same_image "$work/behind_1.png" "$work/behind_$round.png" ||
        fail "the verses behind the note dialog changed in round $round"
    xdotool key Escape
    sleep 1
    choose_from_more_menu $settings_entry
    sleep 1
    xdotool key Escape
    sleep 0.5
    open_about_sheet "05_about_$round"
    xdotool key Escape
    sleep 1
    settle "06_closed_$round"
    crop "06_closed_$round" "$verses" "$work/after.png"
    same_image "$work/verses.png" "$work/after.png" ||
        fail "the verses changed after round $round"
done
