#!/bin/bash
# One copy of the reader: with chapter 1 open, a range bookmarked and the window minimised, a
# second start asks the running copy over the session bus to come forward and ends at once, with
# status 0, touching no file; the one window is shown and active again and the bookmark is still
# in the drawer and on disk. With no copy running, the desktop's way of starting the reader (the
# launcher entry is D-Bus activatable) works: Activate on the reader's name makes the bus start it
# from its service file. Then the same without a session bus, through the user's socket, and a
# copy killed without closing its socket does not hold up the next start. Every step is saved as a
# screenshot.
#
# The scenario runs in a D-Bus session of its own, so that no desktop's copy of the reader answers;
# that bus finds the packaging's service file, made to start the executable under test.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/second_copy}
here=$(realpath "$(dirname "$0")")

if [ -z "${VELARIN_SECOND_COPY_SESSION:-}" ]; then
    export VELARIN_SECOND_COPY_SESSION=1
    bus_data=$(mktemp -d)
    mkdir -p "$bus_data/dbus-1/services"
    sed "s|@VELARIN_INSTALLED_EXECUTABLE@|$app|" "$here/../../packaging/com.norvath.velarin.service.in" \
        >"$bus_data/dbus-1/services/com.norvath.velarin.service"
    status=0
    XDG_DATA_DIRS=$bus_data:${XDG_DATA_DIRS:-/usr/local/share:/usr/share} \
        dbus-run-session -- "$0" "$app" "$screenshots" || status=$?
    rm -rf "$bus_data"
    exit $status
fi

source "$here/x11_session.sh"
source "$here/reader_screen.sh"

id=com.norvath.velarin
window_close="28 28"
card_bookmark="529 654" # chapter 1's range card, the list at its end: the bookmark button
bookmarks_entry="150 129" # "书签 (1)" at the top of the drawer
first_bookmark="120 182" # the first bookmark in the open list
bookmarks=$data_dir/bookmarks.json
socket=$XDG_RUNTIME_DIR/velarin-$(id -u)

start() { # name of this start, screenshot name
    start_app "$1"
    wait_for 20 "the application window" app_window 1024x768
    window_origin
}

close_window() {
    click_at $window_close
    wait_for 10 "the application to quit" bash -c "! kill -0 $app_pid 2>/dev/null"
}

# The process that owns the application's name on the session bus.
name_owner_pid() {
    local owner
    owner=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.GetNameOwner string:$id) || return 1
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:${owner// /}" | awk '{ print $2 }'
}

# What a desktop's launcher does for a D-Bus activatable entry.
call_activate() {
    /usr/bin/python3 -c 'from gi.repository import Gio, GLib
Gio.bus_get_sync(Gio.BusType.SESSION).call_sync("com.norvath.velarin", "/com/norvath/velarin",
    "org.freedesktop.Application", "Activate", GLib.Variant("(a{sv})", ({},)), None,
    Gio.DBusCallFlags.NONE, 30000)'
}

# The reader's processes started by this scenario.
copies() { pgrep -P $$ -x velarin | wc -l; }

is_minimised() { xprop -id "$(app_window_id)" WM_STATE | grep -q 'window state: Iconic'; }
is_shown() { xwininfo -id "$(app_window_id)" | grep -q 'Map State: IsViewable'; }
is_active() { [ "$(xdotool getactivewindow)" = "$(($(app_window_id)))" ]; }
is_bookmarked() { # chapter 1's range, from verse 1
    /usr/bin/python3 -c 'import json, sys
marks = json.load(open(sys.argv[1]))["bookmarks"]
sys.exit(not any(m["chapter"] == 1 and m["verse"] == 1 for m in marks))' "$bookmarks"
}

# Starts the reader a second time: it must end within five seconds with status 0, having made no
# window and written nothing, while the first window comes back to the front.
start_second_copy() { # name of this start, screenshot name
    local log=$work/app-$1.log before
    before=$(stat -c '%Y %s' "$data_dir"/*)
    "$app" >"$log" 2>&1 &
    local second=$!
    pids+=("$second")
    wait_for 5 "the second copy to end" bash -c "! kill -0 $second 2>/dev/null"
    local status=0
    wait "$second" || status=$?
    [ "$status" -eq 0 ] || { cat "$log" >&2; fail "the second copy ended with status $status"; }
    [ "$(copies)" -eq 1 ] || fail "$(copies) copies run"
    [ "$(stat -c '%Y %s' "$data_dir"/*)" = "$before" ] || fail "the second copy changed files"
    wait_for 5 "the first window shown again" is_shown
    wait_for 5 "the first window active" is_active
    kill -0 "$app_pid" || fail "the first copy ended"
    sleep 1
    shot "$2"
    echo "$1: handed over to the first copy; its window is shown and active"
}

# Chapter 1 has no chapter before it: its footer shows the forward arrow enabled only.
scroll_to_forward_arrow() { # screenshot name
    for _ in $(seq 20); do
        click_at 640 400 5 40 5
        settle "$1"
        is_black $forward_arrow "$1" && return 0
    done
    fail "the footer never appeared"
}

minimise() { # screenshot name
    xdotool windowminimize "$(app_window_id)"
    wait_for 5 "the window minimised" is_minimised
    ! is_shown || fail "the minimised window is still shown"
    shot "$1"
}

# The bookmark opens its range from the drawer's list (which is then closed again).
bookmark_opens() { # screenshot names
    for _ in $(seq 5); do click_at 150 400 4 10 20; sleep 0.2; done # the drawer, up to its top
    settle "$1"
    click_at $bookmarks_entry
    settle "$1"
    click_at $first_bookmark
    wait_until_orange 990 "$range_go_y" "$2" "the bookmarked range's page"
    click_at $bookmarks_entry
    sleep 1
    shot "$2"
}

# With the session bus: the first copy owns the name.
start first
wait_for_chapter_1 01_chapter_1
wait_for 5 "the name on the bus" name_owner_pid
[ "$(name_owner_pid)" = "$app_pid" ] || fail "$id is owned by $(name_owner_pid), not the reader"
[ ! -e "$socket" ] || fail "a socket beside the bus"
scroll_to_forward_arrow 02_card_end
click_at $card_bookmark
wait_for 5 "the bookmark stored" is_bookmarked
shot 02_bookmarked
minimise 03_minimised
start_second_copy second 04_second_start
[ "$(name_owner_pid)" = "$app_pid" ] || fail "the name changed hands"
bookmark_opens 05_drawer_top 06_bookmark_opened
is_bookmarked || fail "the bookmark is gone from $bookmarks"
close_window

# Started by the bus, with the environment a desktop session gives it.
dbus-update-activation-environment DISPLAY HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR
call_activate || fail "Activate did not start the reader"
app_pid=$(name_owner_pid) || fail "nobody owns $id after Activate"
pids+=("$app_pid")
[ "$(copies)" -eq 0 ] || fail "the scenario started a copy itself"
wait_for 20 "the window of the copy the bus started" app_window 1024x768
window_origin
wait_for_chapter_1_with_offer 07_started_by_the_bus
wait_for 5 "the started copy active" is_active
close_window

# Without a session bus: the user's socket.
unset DBUS_SESSION_BUS_ADDRESS
start third
wait_for_chapter_1_with_offer 08_without_bus
[ -S "$socket" ] || fail "no socket at $socket"
# Covered by another window this time, rather than minimised.
xmessage -geometry 1600x1000+0+0 'covering the reader' &
cover=$!
pids+=("$cover")
wait_for 5 "the covering window active" bash -c "[ \"\$(xdotool getactivewindow getwindowname)\" = xmessage ]"
! is_active || fail "the reader is still active"
shot 09_covered
start_second_copy fourth 10_fourth_start
bookmark_opens 11_drawer_top 12_bookmark_opened
kill "$cover"

# A copy killed outright leaves its socket behind; the next start takes it over.
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
[ -S "$socket" ] || fail "the killed copy left no socket"
start fifth
wait_for_chapter_1_with_offer 13_after_a_killed_copy
is_bookmarked || fail "the bookmark is gone from $bookmarks"
[ "$(copies)" -eq 1 ] || fail "$(copies) copies run"

grep -E 'qrc:/.*(Error|TypeError|ReferenceError|Cannot)' "$work"/app-*.log && fail "QML errors in the log"
close_window
echo "1 passed, 0 failed"
