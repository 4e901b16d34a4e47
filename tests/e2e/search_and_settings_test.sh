#!/bin/bash
# Searching, the settings sheet and the about sheet with the real application under Xvfb with
# openbox: 真主, then 乐园 and its traditional form 樂園 (the same count and cards), الصلاة in the
# standard spelling the Quran's text does not use, each with what it matched marked, and الرحمن
# (typed without marks) searched from the application bar, the results scrolled and one opened
# on its range page; the largest reading size chosen on the settings
# sheet and still there after a restart; a chapter chosen in the drawer beside the open settings
# sheet closes the sheet, which then opens and closes again on the new page; the about sheet
# opened and closed. Every step is saved as a screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/search_and_settings}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

search_button="930 28"
largest_size_stop="920 363"
largest_size_box="845 410"
settings_close="934 236"
drawer_top_row="150 80" # the current chapter's row, scrolled to the top of the drawer
about_close="885 119"
count_box="32x26+964+82" # the number at the end of the search results bar, right of the tooltip
mark_colour="#ffd59e"    # what a search matched, in the cards

# Types a text into the focused field through the clipboard: xdotool drops the first character
# of a script the keyboard map lacks.
paste_text() {
    printf %s "$1" | xclip -selection clipboard -quiet &
    pids+=($!)
    sleep 0.3
    xdotool key ctrl+v
}

search_for() { # text, screenshot name
    click_at $search_button
    sleep 1
    paste_text "$1"
    sleep 0.5
    xdotool key Return
    wait_for 30 "the results bar for $1" shows_maroon $results_bar "$2"
    wait_for 30 "the first result of $1" shows_a_subject "$2"
    settle "$2"
}

open_settings_sheet() { # screenshot name, what it means
    choose_from_more_menu $settings_entry
    wait_for 10 "$2" shows_maroon $settings_header "$1"
}

shows_a_subject() { shot "$1" && [ -n "$(first_subject_icon "$1")" ]; }

# Whether the content area of a screenshot shows the colour of a search's marks.
shows_marks() { # screenshot name
    crop "$1" "$content" "$work/marks.png"
    [ "$(convert "$work/marks.png" -fuzz 4% -fill white -opaque "$mark_colour" \
        -fill black +opaque white -format "%[fx:mean>0]" info:)" = 1 ]
}

start_app first
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1
crop 01_chapter_1 "$content" "$work/chapter_1.png"

search_for 真主 02_search_god
crop 02_search_god "$content" "$work/search_god.png"
search_for 乐园 02a_search_paradise
crop 02a_search_paradise "$count_box" "$work/count_paradise.png"
crop 02a_search_paradise "$content" "$work/search_paradise.png"
shows_marks 02a_search_paradise || fail "乐园 is not marked in its results"
search_for 樂園 02b_search_paradise_traditional
crop 02b_search_paradise_traditional "$count_box" "$work/count_paradise_traditional.png"
crop 02b_search_paradise_traditional "$content" "$work/search_paradise_traditional.png"
same_image "$work/count_paradise.png" "$work/count_paradise_traditional.png" ||
    fail "樂園 counts otherwise than 乐园"
same_image "$work/search_paradise.png" "$work/search_paradise_traditional.png" ||
    fail "樂園 shows other results than 乐园"
search_for الصلاة 02c_search_prayer
crop 02c_search_prayer "$count_box" "$work/count_prayer.png"
same_image "$work/count_paradise.png" "$work/count_prayer.png" &&
    fail "الصلاة shows the count of 乐园"
shows_marks 02c_search_prayer || fail "الصلاة is not marked in its results"

search_for الرحمن 03_search_rahman
crop 03_search_rahman "$content" "$work/search_rahman.png"
same_image "$work/search_god.png" "$work/search_rahman.png" &&
    fail "الرحمن shows the same results as 真主"

click_at 640 400 5 10 20 # scroll the results
settle 04_results_scrolled
crop 04_results_scrolled "$content" "$work/results_scrolled.png"
same_image "$work/search_rahman.png" "$work/results_scrolled.png" && fail "the results did not scroll"

icon=$(first_subject_icon 04_results_scrolled)
for _ in $(seq 30); do
    [ -n "$icon" ] && break
    click_at 640 400 5 1
    settle 04_results_scrolled
    icon=$(first_subject_icon 04_results_scrolled)
done
[ -n "$icon" ] || fail "no range subject among the results"
xdotool mousemove $((origin_x + ${icon% *})) $((origin_y + ${icon#* })) click 1
wait_until_orange 990 "$range_go_y" 05_result_range "the result's range page"
sleep 1
shot 05_result_range

open_settings_sheet 06_settings "the settings sheet"
click_at $largest_size_stop
wait_for 10 "the largest size chosen" shows_maroon $largest_size_box 07_largest_size
click_at $settings_close
sleep 1
shot 08_settings_closed
is_maroon $settings_header 08_settings_closed && fail "the settings sheet stayed open"

# The drawer stays within reach beside the sheet; choosing there replaces the page under it.
open_settings_sheet 09_settings_again "the settings sheet again"
click_at $drawer_top_row
sleep 1.5
shot 10_chapter_from_drawer
is_maroon $settings_header 10_chapter_from_drawer && fail "the sheet stayed over the chosen chapter"
is_orange 990 "$range_go_y" 10_chapter_from_drawer && fail "the range page is still shown"
open_settings_sheet 11_settings_on_chapter "the settings sheet on the new page"
xdotool key Escape
sleep 1
shot 12_settings_escaped
is_maroon $settings_header 12_settings_escaped && fail "Escape left the settings sheet open"

stop_app
start_app second
wait_for 20 "the application window after the restart" app_window 1024x768
window_origin
wait_until_orange 6 80 13_restarted "chapter 1 marked in the drawer after the restart"
sleep 3
shot 13_restarted
# The larger introduction pushes the go-to-verse button down from where it was at the first start.
is_orange 990 240 13_restarted && fail "chapter 1 is shown at the old size after the restart"
crop 13_restarted "$content" "$work/restarted.png"
same_image "$work/chapter_1.png" "$work/restarted.png" && fail "the reading size was not kept"

open_about_sheet 14_about
click_at $about_close
sleep 1
shot 15_about_closed
is_light_grey $about_header 15_about_closed && fail "the about sheet stayed open"

grep -E 'qrc:/.*(Error|TypeError|ReferenceError|Cannot)' "$app_log" && fail "QML errors in the log"
stop_app
echo "1 passed, 0 failed"
