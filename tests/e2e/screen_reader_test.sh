#!/bin/bash
# The reader as a screen reader meets it: the real application under Xvfb with openbox, in its
# own D-Bus session with the accessibility bus, read and pressed through that bus by a client
# (screen_reader_client.py, with pyatspi): chapter 1's introduction, verses and translation in
# reading order; its play button recites from a recitation host on loopback; the more menu opens;
# chapter 2 opens from the drawer and reads its verses with Unicode's open tanween; a share
# button shows a toast the bus announces.
#
# The build fixes the recitation host at 127.0.0.1:9, a port that stays closed for every other
# test: the scenario runs in a network namespace of its own, where it serves the recitation
# fixtures on that port. They play into a sound server of the scenario's own.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/screen_reader}
here=$(realpath "$(dirname "$0")")

if [ -z "${VELARIN_SCREEN_READER_SESSION:-}" ]; then
    export VELARIN_SCREEN_READER_SESSION=1
    exec unshare --user --map-root-user --net dbus-run-session -- "$0" "$app" "$screenshots"
fi
ip link set lo up

source "$here/x11_session.sh"
source "$here/reader_screen.sh"
source "$here/sound_server.sh"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)

# The recitation host: the fixtures under the path the reader asks for.
mkdir -p "$work/recitation/arabic/voxenar"
ln -s "$here/../fixtures/recitation" "$work/recitation/arabic/voxenar/64"
recitation_log=$work/recitation.log
/usr/bin/python3 -m http.server 9 --bind 127.0.0.1 --directory "$work/recitation" \
    >"$recitation_log" 2>&1 &
pids+=($!)

start_sound_server
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app screen_reader
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1

/usr/bin/python3 -B "$here/screen_reader_client.py" "$here/../../assets/databases/main.db" \
    "$recitation_log" || fail "the screen reader's walk"
shot 02_chapter_2_after_the_walk
echo "PASS"
