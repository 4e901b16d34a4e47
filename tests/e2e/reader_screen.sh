# What the end-to-end scenarios know of the reader's window at 1024 x 768: where the content
# area is, the accent colour, and how to wait for the screen. Source it after x11_session.sh.

orange=228,148,35 # the theme's accent: the drawer's current chapter, the play and go buttons
content_left=307 # the drawer and its border
content=690x712+307+56 # the content area below the application bar, without its scroll bar
range_go_y=115 # the go-to-verse button at the top of a range page
maroon=128,0,0 # the application bar, the search results bar, the settings sheet
more_button="985 28"
about_entry="870 182" # in the more menu
settings_entry="870 84" # in the more menu
reading_plans_entry="870 133" # in the more menu
settings_header="412 236" # the settings sheet's header: maroon while it is open (light colours)
about_header="312 119" # light grey while the about sheet is open
results_bar="403 95" # maroon on the search page

painted_at() { shot "$3" && [ "$(pixel "$1" "$2" "$3")" != 0,0,0 ]; }
cleared_at() { shot "$3" && [ "$(pixel "$1" "$2" "$3")" = 0,0,0 ]; } # the bare X screen
is_orange() { [ "$(pixel "$1" "$2" "$3")" = "$orange" ]; }
is_maroon() { [ "$(pixel "$1" "$2" "$3")" = "$maroon" ]; }
shows_orange() { shot "$3" && is_orange "$@"; }
shows_maroon() { shot "$3" && is_maroon "$@"; }
is_light_grey() { [ "$(pixel "$1" "$2" "$3")" = 235,235,235 ]; }
shows_about_sheet() { shot "$3" && is_light_grey "$@"; }

choose_from_more_menu() { # x, y of the entry in the open menu
    click_at $more_button
    sleep 1
    click_at "$1" "$2"
}

open_about_sheet() { # screenshot name
    choose_from_more_menu $about_entry
    wait_for 10 "the about sheet" shows_about_sheet $about_header "$1"
}
# Takes screenshots until the point is orange, keeping the last one.
wait_until_orange() { # x, y, screenshot name, what it means
    wait_for 30 "$4" shows_orange "$1" "$2" "$3"
}

# Waits until the content looks the same in two screenshots in a row: a flick has ended.
settle() { # screenshot name
    shot "$1"
    crop "$1" "$content" "$work/settle_before.png"
    for _ in $(seq 20); do
        sleep 0.3
        shot "$1"
        crop "$1" "$content" "$work/settle_after.png"
        same_image "$work/settle_before.png" "$work/settle_after.png" && return 0
        mv "$work/settle_after.png" "$work/settle_before.png"
    done
    fail "the content never came to rest"
}

# The lowest orange pixel in the middle band of the content (away from the play buttons on the
# left and the go-to-verse button on the right): the open-in-new icon of a range's subject.
first_subject_icon() { # screenshot name
    crop "$1" "400x712+$((content_left + 150))+56" "$work/band.png"
    convert "$work/band.png" txt:- | grep "srgb($orange)" | tail -1 | cut -d: -f1 |
        awk -F, -v left=$((content_left + 150)) '{ print left + $1, 56 + $2 }' || true
}


# Chapter 1 shown after the start-up pause: its mark in the drawer and its go-to-verse button.
wait_for_chapter_1() { # screenshot name
    wait_until_orange 6 80 "$1" "chapter 1 marked in the drawer"
    wait_until_orange 990 240 "$1" "chapter 1's go-to-verse button"
    sleep 1
    shot "$1"
}

# Chapter 1 with the continue line above its introduction, which pushes its go-to-verse button
# down by the line's height.
wait_for_chapter_1_with_offer() { # screenshot name
    wait_until_orange 6 80 "$1" "chapter 1 marked in the drawer"
    wait_until_orange 990 285 "$1" "chapter 1's go-to-verse button below the continue line"
    sleep 1
    shot "$1"
}

# The footer's arrows, once the list is scrolled to its end: black when enabled, grey when not.
back_arrow="617 725"
forward_arrow="713 725"
is_black() { # x, y, screenshot name: whether the arrow's stroke around that point is black
    crop "$3" "30x12+$(($1 - 15))+$(($2 - 6))" "$work/arrow.png"
    convert "$work/arrow.png" txt:- | grep "#000000" >/dev/null
}

# Scrolls the content down, wheel notch by wheel notch, until the footer's back arrow is in view.
scroll_to_arrows() { # screenshot name
    for _ in $(seq 80); do
        click_at 640 400 5 40 5
        settle "$1"
        is_black $back_arrow "$1" && return 0
    done
    fail "the arrows never appeared"
}
