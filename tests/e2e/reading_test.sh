#!/bin/bash
# A reader's first session with the real application under Xvfb with openbox: chapter 1 after
# the start-up pause, chapter 2 from the drawer, a verse and then its range copied, the chapter
# scrolled until its arrows appear, one of its ranges opened on its own page, a step to the next
# range, Back to the chapter where it was left, and the window maximised and restored by
# double-clicking the drawer's strip. Every step is saved as a screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/reading}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

drawer_row_x=6

start_app reading
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1

crop 01_chapter_1 "$content" "$work/chapter_1.png"
# The drawer scrolls the chapter chosen to its top, so its mark stays where chapter 1's was.
shows_another_chapter() {
    shot 02_chapter_2 && is_orange "$drawer_row_x" 80 02_chapter_2 &&
        crop 02_chapter_2 "$content" "$work/chapter_2.png" &&
        ! same_image "$work/chapter_1.png" "$work/chapter_2.png"
}
click_at 150 133 # chapter 2 in the drawer
wait_for 30 "chapter 2 in place of chapter 1" shows_another_chapter
sleep 2
shot 02_chapter_2
is_orange "$drawer_row_x" 133 02_chapter_2 && fail "chapter 2 is not at the top of the drawer"

# Copying from the first range: a click on its first verse (top right, the text runs right to
# left) and Ctrl+C copy that verse; a second click lets it go, and Ctrl+C copies the range.
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_ends_with() { [[ "$(clipboard)" == *"$1" ]]; }
first_verse="975 461"
click_at $first_verse
sleep 0.5
shot 02_verse_chosen
xdotool key ctrl+c
wait_for 10 "verse 2:1 on the clipboard" clipboard_is $'الٓمٓ ١\n(1) 艾列弗，俩目，米目。\n（第2章 第1节）'
click_at $first_verse
sleep 0.5
xdotool key ctrl+c
wait_for 10 "range 2:1-7 on the clipboard" clipboard_ends_with $'他们将受重大的刑罚。\n（第2章 第1至7节）'
clipboard | grep -q "عَظِيم"$'\u08F1'" ٧" || fail "2:7 is not copied with the open dammatan"

scroll_to_arrows 03_chapter_2_end
is_black $forward_arrow 03_chapter_2_end || fail "no way on to chapter 3"

# A little way up, the last range's subject comes into view; once the list has come to rest
# (a press on a moving list only stops it), open the range on its own page.
icon=""
for _ in $(seq 40); do
    click_at 640 400 4 1
    settle 03_chapter_2_subject
    icon=$(first_subject_icon 03_chapter_2_subject)
    [ -n "$icon" ] && break
done
[ -n "$icon" ] || fail "no range subject found above the end of chapter 2"
crop 03_chapter_2_subject "$content" "$work/chapter_2_left.png"
xdotool mousemove $((origin_x + ${icon% *})) $((origin_y + ${icon#* })) click 1
wait_until_orange 990 "$range_go_y" 04_range "the range page's go-to-verse button"
sleep 1
shot 04_range

# The range opened is chapter 2's last: it can step back, not on.
scroll_to_arrows 05_range_end
is_black $forward_arrow 05_range_end && fail "the last range offers a next one"
crop 05_range_end "$content" "$work/range_end.png"
click_at $back_arrow
wait_until_orange 990 "$range_go_y" 06_previous_range "the previous range shown from its top"
sleep 1
shot 06_previous_range

click_at $((content_left + 28)) 28 # Back, in the application bar
sleep 2
shot 07_back_to_chapter
crop 07_back_to_chapter "$content" "$work/back.png"
same_image "$work/chapter_2_left.png" "$work/back.png" ||
    fail "Back did not return to chapter 2 where it was left"

click_at 150 28 1 2 # a double click on the drawer's strip, away from its buttons
wait_for 5 "the maximised window" app_window 1600x1000
window_origin
wait_for 10 "the maximised window drawn to its corner" painted_at 1590 990 08_maximised
click_at 150 28 1 2
wait_for 5 "the restored window" app_window 1024x768
window_origin
wait_for 10 "the screen beside the restored window cleared" cleared_at 1040 400 09_restored

grep -E 'qrc:/.*(Error|TypeError|ReferenceError|Cannot)' "$app_log" && fail "QML errors in the log"
stop_app
echo "1 passed, 0 failed"
