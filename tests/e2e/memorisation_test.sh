#!/bin/bash
# Memorisation in the real window: chapter 1's range hidden with its 背诵 switch, its words
# brought back by a click and by Space, then all at once with 全部显示, every word where it was;
# the range marked 已背会, and after a restart the drawer's chapter 1 row counts it.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/memorisation}
here=$(realpath "$(dirname "$0")")
source "$here/x11_session.sh"
source "$here/reader_screen.sh"

verses=640x86+346+388    # chapter 1's verses on its card, below the card's subject
memorise_switch="365 551"
first_word="972 413"     # the first word, at the right end of the first line
reveal_all="843 551"
learnt_count=70x30+225+64 # the right end of chapter 1's row in the drawer

# The pointer is moved first and the click waits for the window to follow it: a click that comes
# with the move reaches the control under the pointer's last place.
press_at() { # x, y (window coordinates)
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
    sleep 0.3
    xdotool click 1
}

# The points of a crop drawn dark, as text is (a hidden word's line is lighter).
dark_points() { # crop file
    convert "$1" -colorspace gray -threshold 45% -negate -format "%[fx:int(w*h*mean)]" info:
}
verses_dark() { # screenshot name
    shot "$1"
    crop "$1" "$verses" "$work/$1-verses.png"
    dark_points "$work/$1-verses.png"
}
darker_than() { # screenshot name, points
    [ "$(verses_dark "$1")" -gt "$2" ]
}
lighter_than() { # screenshot name, points
    [ "$(verses_dark "$1")" -lt "$2" ]
}

start_app first
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1
crop 01_chapter_1 "$learnt_count" "$work/count_before.png"
shown=$(verses_dark 02_shown)
[ "$shown" -gt 1500 ] || fail "chapter 1's verses look empty ($shown dark points)"

press_at $memorise_switch
wait_for 10 "the words hidden" lighter_than 03_hidden $((shown / 5))
hidden=$(verses_dark 03_hidden)

press_at $first_word
wait_for 10 "the first word revealed by a click" darker_than 04_one_word "$hidden"
one_word=$(verses_dark 04_one_word)
xdotool key space space space shift+space
wait_for 10 "more words revealed by Space" darker_than 05_half_revealed $((one_word + 200))
half=$(verses_dark 05_half_revealed)
[ "$half" -lt "$shown" ] || fail "Space revealed everything at once"

press_at $reveal_all
wait_for 10 "every word revealed" darker_than 06_all_revealed $((half + 200))
same_image "$work/02_shown-verses.png" "$work/06_all_revealed-verses.png" ||
    fail "the words revealed are not where they were"

# The card's buttons are below its translation: at the end of the chapter.
click_at 640 400 5 6 40
settle 07_card_buttons
learnt_button="585 653"
crop 07_card_buttons 40x40+565+633 "$work/learnt_before.png"
press_at $learnt_button
sleep 0.5
shot 08_learnt
crop 08_learnt 40x40+565+633 "$work/learnt_after.png"
! same_image "$work/learnt_before.png" "$work/learnt_after.png" || fail "the 已背会 button did not change"
wait_for 10 "the learnt range on disk" grep -q '"chapter": 1' "$data_dir/learnt_ranges.json"
stop_app

start_app second
wait_for 20 "the application window after the restart" app_window 1024x768
window_origin
wait_for_chapter_1 09_restarted
crop 09_restarted "$learnt_count" "$work/count_after.png"
! same_image "$work/count_before.png" "$work/count_after.png" ||
    fail "the drawer does not count the learnt range after the restart"
echo "PASS"
