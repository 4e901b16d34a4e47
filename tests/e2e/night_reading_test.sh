#!/bin/bash
# Reading at night with the real application under Xvfb with openbox: the dark colours chosen on
# the settings sheet as a reader would, then every screen in them: the chapter, a range marked
# (its button's tooltip), the note dialog, the drawer with the bookmark under its 书签 header,
# the more menu, the about sheet, the search results and a result's range page; after a restart
# the choice is still there from the splash on, and 浅色 brings the light colours back. Every
# step is saved as a screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/night_reading}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

dark_box="666 689"  # 深色, below the size preview
light_box="505 689" # 浅色
report_x=360        # the warning button, first of a range card's footer buttons
bookmark_x=531      # the bookmark button, fourth of them
search_button="930 28"
app_bar_point="600 28"
page_point="312 300" # the page's margin left of the cards
drawer_wheel="150 400"
bookmarks_header="150 128" # under the parts header, once the drawer is scrolled to its top
# The dark colours the checks look for.
dark_bar=74,18,22
dark_page=18,20,23
dark_sheet_accent=158,50,50
dark_about_header=42,47,53

# Whether a point shows a colour, give or take the rounding of the screenshot's channels.
is_colour() { # x, y, screenshot name, r,g,b
    local have want
    IFS=, read -r -a have <<<"$(pixel "$1" "$2" "$3")"
    IFS=, read -r -a want <<<"$4"
    for i in 0 1 2; do
        [ $((have[i] - want[i])) -le 1 ] && [ $((want[i] - have[i])) -le 1 ] || return 1
    done
}
shows_colour() { shot "$3" && is_colour "$@"; }

# The middle of the first warning button below the verses, in the light colours: the black
# pixels in its column (the verses are drawn in a paler black).
report_button_y() { # screenshot name
    crop "$1" "1x600+$report_x+150" "$work/column.png"
    convert "$work/column.png" txt:- | grep "#000000" | cut -d: -f1 | cut -d, -f2 |
        awk 'NR == 1 { first = $1 } { last = $1 } END { if (NR) print 150 + int((first + last) / 2) }'
}

paste_text() {
    printf %s "$1" | xclip -selection clipboard -quiet &
    pids+=($!)
    sleep 0.3
    xdotool key ctrl+v
}

start_app first
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_light_chapter_1
click_at 150 133 # chapter 2 in the drawer
wait_for 30 "chapter 2" shows_orange 6 80 02_light_chapter_2
sleep 2
click_at 640 400 5 3 100
settle 03_light_scrolled
report_y=$(report_button_y 03_light_scrolled)
[ -n "$report_y" ] || fail "no warning button in view"

choose_from_more_menu $settings_entry
wait_for 10 "the settings sheet" shows_maroon $settings_header 04_light_settings
sleep 0.5
click_at $dark_box
wait_for 10 "the dark settings sheet" shows_colour $settings_header 05_dark_settings $dark_sheet_accent
sleep 0.5
shot 05_dark_settings
xdotool key Escape
sleep 1
settle 06_dark_chapter
is_colour $app_bar_point 06_dark_chapter $dark_bar || fail "the application bar is not dark"
is_colour $page_point 06_dark_chapter $dark_page || fail "the page is not dark"
crop 06_dark_chapter "$content" "$work/dark_chapter.png"
crop 03_light_scrolled "$content" "$work/light_chapter.png"
same_image "$work/light_chapter.png" "$work/dark_chapter.png" && fail "the cards kept their light colours"

click_at $bookmark_x "$report_y"
sleep 1
shot 07_dark_bookmarked
click_at $report_x "$report_y"
sleep 1.5
shot 08_dark_note_dialog
is_colour $app_bar_point 08_dark_note_dialog $dark_bar && fail "the note dialog did not open"
xdotool key Escape
sleep 1

click_at $drawer_wheel 4 30 20 # the drawer to its top
sleep 1
click_at $bookmarks_header
sleep 1
shot 09_dark_drawer_bookmarks

click_at $more_button
sleep 1
shot 10_dark_more_menu
xdotool key Escape
sleep 0.5
choose_from_more_menu $about_entry
wait_for 10 "the dark about sheet" shows_colour $about_header 11_dark_about $dark_about_header
sleep 0.5
shot 11_dark_about
xdotool key Escape
sleep 1

click_at $search_button
sleep 1
paste_text 真主
sleep 0.5
xdotool key Return
wait_for 30 "the dark results bar" shows_colour $results_bar 12_dark_search $dark_bar
sleep 2
settle 12_dark_search
icon=$(first_subject_icon 12_dark_search)
[ -n "$icon" ] || fail "no range subject among the results"
xdotool mousemove $((origin_x + ${icon% *})) $((origin_y + ${icon#* })) click 1
wait_until_orange 990 "$range_go_y" 13_dark_range "the result's range page"
sleep 1
shot 13_dark_range
is_colour $app_bar_point 13_dark_range $dark_bar || fail "the range page is not dark"

stop_app
start_app second
wait_for 20 "the application window after the restart" app_window 1024x768
window_origin
shot 14_dark_splash
# The result's range page was the last place read: chapter 1 offers it above its introduction.
wait_for_chapter_1_with_offer 15_dark_restarted
is_colour $app_bar_point 15_dark_restarted $dark_bar || fail "the dark colours were not kept"

choose_from_more_menu $settings_entry
wait_for 10 "the settings sheet" shows_colour $settings_header 16_dark_settings_again $dark_sheet_accent
click_at $light_box
wait_for 10 "the light settings sheet" shows_maroon $settings_header 17_light_again
xdotool key Escape
sleep 1
shot 18_light_chapter
is_maroon $app_bar_point 18_light_chapter || fail "浅色 did not bring the light colours back"

grep -E 'qrc:/.*(Error|TypeError|ReferenceError|Cannot)' "$app_log" && fail "QML errors in the log"
stop_app
echo "1 passed, 0 failed"
