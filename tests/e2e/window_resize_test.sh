#!/bin/bash
# Resizes the frameless window by its grips with the real application under Xvfb with openbox:
# dragging the bottom-right corner out grows the window and the reader's layout with it, dragging
# it far in stops at 1024 x 768, and the left edge and top-left corner move the window's origin
# as they resize. Every step is saved as a screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/window_resize}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

# Presses at a point of the window, moves by dx, dy in a few steps and releases.
drag() { # x, y (window coordinates), dx, dy
    local x=$((origin_x + $1)) y=$((origin_y + $2))
    xdotool mousemove "$x" "$y"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for step in 1 2 3 4; do
        xdotool mousemove $((x + $3 * step / 4)) $((y + $4 * step / 4))
        sleep 0.1
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
}

window_size() { app_geometry | cut -d+ -f1; }
has_size() { [ "$(window_size)" = "$1" ]; }

start_app resize
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 before_resize

# The bottom-right corner, dragged out.
drag 1022 766 200 100
wait_for 10 "the window grown to 1224x868 (now $(window_size))" has_size 1224x868
window_origin
sleep 1
shot bottom_right_out
# The layout follows: the application bar reaches the new right edge.
is_maroon 1215 10 bottom_right_out || fail "the bar does not reach the grown window's right edge"

# Dragged far in, it stops at the minimum size.
drag 1222 866 -400 -300
wait_for 10 "the window back at 1024x768 (now $(window_size))" has_size 1024x768
sleep 1
has_size 1024x768 || fail "the window went below 1024x768: $(window_size)"
shot bottom_right_in

# The left edge and the top-left corner resize towards the left and the top.
before_x=$origin_x before_y=$origin_y
drag 1 400 -100 0
wait_for 10 "the window widened by its left edge (now $(window_size))" has_size 1124x768
window_origin
[ "$origin_x" -eq $((before_x - 100)) ] || fail "the left edge did not move: x $before_x -> $origin_x"
drag 1 1 -50 -40
wait_for 10 "the window grown by its top-left corner (now $(window_size))" has_size 1174x808
window_origin
[ "$origin_y" -eq $((before_y - 40)) ] || fail "the top edge did not move: y $before_y -> $origin_y"
shot top_left_out

stop_app
echo "1 passed, 0 failed"
