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
report_x=360 # the warning button's column, at the left of a range card's footer
name_field="507 294"
email_field="507 372"
note_field="507 472"
send_button="905 582"
app_bar_point="600 28" # maroon, unless a scrim dims it

# The middle of the first warning button below the verses: the black pixels in its column (the
# verses are drawn in a paler black).
report_button_y() { # screenshot name
    crop "$1" "1x600+$report_x+150" "$work/column.png"
    convert "$work/column.png" txt:- | grep "#000000" | cut -d: -f1 | cut -d, -f2 |
        awk 'NR == 1 { first = $1 } { last = $1 } END { if (NR) print 150 + int((first + last) / 2) }'
}
dims_the_window() { shot "$1" && ! is_maroon $app_bar_point "$1"; }
clears_the_window() { shot "$1" && is_maroon $app_bar_point "$1"; }

start_app marks
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1
click_at 150 133 # chapter 2 in the drawer
wait_for 30 "chapter 2" shows_orange "$drawer_row_x" 80 02_chapter_2
sleep 2
click_at 640 400 5 3 100
settle 03_scrolled
report_y=$(report_button_y 03_scrolled)
[ -n "$report_y" ] || fail "no warning button in view"
# The last lines of 2:1-7, above where the dialog's top edge will be.
verses=640x40+345+$((report_y - 430))
crop 03_scrolled "$verses" "$work/verses.png"

for round in $(seq $rounds); do
    click_at $report_x "$report_y"
    wait_for 10 "the note dialog" dims_the_window "04_note_failed_$round"
    sleep 1
    for field in "$name_field a" "$email_field a@example.com" "$note_field note"; do
        set -- $field
        click_at "$1" "$2"
        xdotool type --delay 30 "$3"
    done
    click_at $send_button
    sleep 2
    shot "04_note_failed_$round"
    dims_the_window "04_note_failed_$round" || fail "the note dialog closed in round $round"
    crop "04_note_failed_$round" "$verses" "$work/behind_$round.png"
    same_image "$work/behind_1.png" "$work/behind_$round.png" ||
        fail "the verses behind the note dialog changed in round $round"
    xdotool key Escape
    wait_for 10 "the note dialog to close" clears_the_window "05_closed_$round"
    choose_from_more_menu $settings_entry
    sleep 1
    xdotool key Escape
    sleep 0.5
    open_about_sheet "06_about_$round"
    xdotool key Escape
    sleep 1
    settle "07_closed_$round"
    crop "07_closed_$round" "$verses" "$work/after.png"
    same_image "$work/verses.png" "$work/after.png" ||
        fail "the verses changed after round $round"
done
