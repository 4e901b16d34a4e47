#!/bin/bash
# The keyboard and the mouse's back button with the real application under Xvfb with openbox:
# Ctrl+F, a typed text and Return show the search results; Alt+Left and the back button return to
# the chapter; Escape closes the about sheet; Tab and Shift+Tab move a visible focus mark; Ctrl+Plus
# enlarges the reading text and Ctrl+0 restores it; Escape closes the search field. Every step is saved as a screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/keyboard}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

go_to_verse_x=990 # the orange go-to-verse button below chapter 1's introduction
search_underline="600 49" # white while the search field is open, maroon once closed
verse_field_edge="329 226" # the go-to-verse field's left edge: orange while it has the keyboard
go_to_button_edge="965 226" # the go-to-verse button's left edge: white while it has the keyboard
is_white() { [ "$(pixel "$1" "$2" "$3")" = 255,255,255 ]; }

# The top of the orange go-to-verse button: it moves down as the introduction above it grows.
go_to_verse_top() { # screenshot name
    crop "$1" "1x700+$go_to_verse_x+56" "$work/column.png"
    convert "$work/column.png" txt:- | grep "srgb($orange)" | head -1 | cut -d: -f1 |
        awk -F, '{ print 56 + $2 }' || true
}

search_by_keyboard() { # text, screenshot name
    xdotool key ctrl+f
    sleep 0.5
    xdotool type --delay 100 "$1"
    xdotool key Return
    wait_for 30 "the results bar for $1" shows_maroon $results_bar "$2"
    settle "$2"
}

shows_go_to_verse() { shot "$1" && is_orange $go_to_verse_x 240 "$1"; }
back_at_chapter_1() { # screenshot name
    wait_for 10 "chapter 1 again" shows_go_to_verse "$1"
    is_maroon $results_bar "$1" && fail "the search page is still there"
    return 0
}

start_app keyboard
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1
xdotool mousemove $((origin_x + 640)) $((origin_y + 400)) # over the content, as a reader's hand

search_by_keyboard 77 02_search_typed
xdotool key alt+Left
back_at_chapter_1 03_back_by_alt_left

search_by_keyboard 77 04_search_again
xdotool click 8 # the mouse's back button
back_at_chapter_1 05_back_by_mouse_button

open_about_sheet 06_about
xdotool key Escape # the more button has the keyboard again
sleep 1
shot 07_about_closed_by_escape
is_light_grey $about_header 07_about_closed_by_escape && fail "Escape left the about sheet open"

# From the more button, Tab reaches the go-to-verse field, then its button; Shift+Tab goes back.
xdotool key Tab
sleep 0.5
shot 08_tab_to_the_verse_field
is_orange $verse_field_edge 08_tab_to_the_verse_field || fail "no focus frame on the verse field"
xdotool key Tab
sleep 0.5
shot 09_tab_to_its_button
is_white $go_to_button_edge 09_tab_to_its_button || fail "no focus ring on the go-to-verse button"
is_orange $verse_field_edge 09_tab_to_its_button && fail "the verse field kept its focus frame"
xdotool key shift+Tab
sleep 0.5
shot 10_shift_tab_back
is_orange $verse_field_edge 10_shift_tab_back || fail "Shift+Tab did not go back to the verse field"
is_white $go_to_button_edge 10_shift_tab_back && fail "the go-to-verse button kept its focus ring"
xdotool key Tab # on to the button: the field's blinking cursor would spoil the comparisons below
sleep 0.5

shot 11_before_larger
before=$(go_to_verse_top 11_before_larger)
[ -n "$before" ] || fail "no go-to-verse button before Ctrl+Plus"
crop 11_before_larger "$content" "$work/normal_size.png"
xdotool key ctrl+plus
sleep 1
shot 12_larger
after=$(go_to_verse_top 12_larger)
[ -n "$after" ] && [ "$after" -gt "$before" ] ||
    fail "Ctrl+Plus did not enlarge the introduction (button at $before, then ${after:-nowhere})"
xdotool key ctrl+0
sleep 1
shot 13_normal_again
crop 13_normal_again "$content" "$work/normal_again.png"
same_image "$work/normal_size.png" "$work/normal_again.png" || fail "Ctrl+0 did not restore the size"

is_white $search_underline 13_normal_again || fail "the search field was closed before Escape"
xdotool key Escape
sleep 0.5
shot 14_search_closed
is_maroon $search_underline 14_search_closed || fail "Escape left the search field open"

grep -E 'qrc:/.*(Error|TypeError|ReferenceError|Cannot)' "$app_log" && fail "QML errors in the log"
stop_app
echo "1 passed, 0 failed"
