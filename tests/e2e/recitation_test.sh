#!/bin/bash
# A listener: chapter 1's range is recited from a recitation host on loopback and its bar shows
# at the bottom; chapter 3 opens from the drawer while it plays and the bar stays; the bar pauses,
# plays on and stops the recitation, and goes. With the host gone, the range plays again from the
# files kept on disk. Every step is saved as a screenshot, and what the desktop's sound server
# played is recorded: every verse, a tone of its own pitch, must have been heard whole and in
# order.
#
# The build fixes the recitation host at 127.0.0.1:9, a port that stays closed for every other
# test: the scenario runs in a network namespace of its own, where it serves the verses on that
# port. Its own D-Bus session also gives the media controls a bus.
#
#   recitation_test.sh APP SCREENSHOTS RECITATION_TONES
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/recitation}
tones=$(realpath "$3")
here=$(realpath "$(dirname "$0")")

if [ -z "${VELARIN_RECITATION_SESSION:-}" ]; then
    export VELARIN_RECITATION_SESSION=1
    exec unshare --user --map-root-user --net dbus-run-session -- "$0" "$app" "$screenshots" "$tones"
fi
ip link set lo up

source "$here/x11_session.sh"
source "$here/reader_screen.sh"
source "$here/sound_server.sh"

verses_folder=$work/recitation/arabic/voxenar/64
"$tones" write "$verses_folder" || fail "the verses' tones"
recitation_log=$work/recitation.log
serve_recitation() {
    /usr/bin/python3 -m http.server 9 --bind 127.0.0.1 --directory "$work/recitation" \
        >>"$recitation_log" 2>&1 &
    host_pid=$!
    pids+=($host_pid)
}
fetched() { grep -c "GET /arabic/voxenar/64/$1" "$recitation_log" || true; }
was_fetched() { [ "$(fetched "$1")" -ge 1 ]; }

card_play="378 501"   # chapter 1's range card: its play button
chapter_3="150 184"   # chapter 3 in the drawer
bar_play="386 740"    # the bar: play or pause
bar_stop="435 740"    # the bar: stop
bar_range_repeat="816 740"
range_repeat_without_end="850 690"
bar_speed="862 740"
speed_slowest="900 550"   # 0.75x, the first of the speed menu's four
bar_sample="1016 762" # the bar's own background, right of the page's cards
bar_button_area="64x40+354+720"

bar_shown() { shot "$1" && [ "$(pixel ${bar_sample% *} ${bar_sample#* } "$1")" = "$white" ]; }
bar_gone() { shot "$1" && [ "$(pixel ${bar_sample% *} ${bar_sample#* } "$1")" != "$white" ]; }
play_button_is() { # reference crop, screenshot name
    shot "$2" && crop "$2" "$bar_button_area" "$work/button_now.png" &&
        same_image "$1" "$work/button_now.png"
}
play_button_differs() { ! play_button_is "$@"; }
white=255,255,255

serve_recitation
start_sound_server
start_app recitation
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1
bar_gone 01_chapter_1 || fail "a bar before any recitation"

click_at $card_play
wait_for 20 "the bar" bar_shown 02_playing
wait_for 20 "the first verse fetched" was_fetched 001001.mp3
sleep 1
shot 02_playing
crop 02_playing "$bar_button_area" "$work/button_playing.png"
# The range heard again without end, so that it is still playing at every step below.
click_at $bar_range_repeat
sleep 1
shot 02_range_repeat_menu
click_at $range_repeat_without_end

click_at $chapter_3
wait_until_orange 6 80 03_chapter_3 "chapter 3 marked in the drawer"
bar_shown 03_chapter_3 || fail "the bar went with the page it was started on"

click_at $bar_play
wait_for 5 "the play button to offer play" play_button_differs "$work/button_playing.png" 04_paused
crop 04_paused "$bar_button_area" "$work/button_paused.png"
sleep 1
play_button_is "$work/button_paused.png" 04_still_paused || fail "the recitation went on after a pause"

click_at $bar_play
wait_for 5 "the recitation playing again" play_button_is "$work/button_playing.png" 05_playing_again

# The desktop's media controls see the verse heard and pause and play it.
mpris() { # method or property call arguments
    dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.velarin /org/mpris/MediaPlayer2 "$@"
}
player_property() { mpris org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "string:$1"; }
player_property Metadata | grep -q '第1章 开端章 第[1-7]节' || fail "the media controls do not name the verse"
player_property PlaybackStatus | grep -q '"Playing"' || fail "the media controls do not see it playing"
mpris org.mpris.MediaPlayer2.Player.Pause >/dev/null
wait_for 5 "a pause from the media controls" play_button_is "$work/button_paused.png" 05_paused_by_media_key
mpris org.mpris.MediaPlayer2.Player.PlayPause >/dev/null
wait_for 5 "play from the media controls" play_button_is "$work/button_playing.png" 05_played_by_media_key
# The range heard through once more with no pause, so that every verse is heard whole.
reciting() { player_property Metadata | grep -q "第1章 开端章 第$1节"; }
wait_for 10 "the range to begin again" reciting 1
wait_for 10 "the range's last verse" reciting 7
wait_for 10 "the range to begin again after it" reciting 1
click_at $bar_stop
wait_for 5 "the bar to go" bar_gone 06_stopped

kill "$host_pid"
wait "$host_pid" 2>/dev/null || true
click_at 150 300 4 10 # the drawer scrolled back to its top
sleep 1
click_at 150 228 # chapter 1 in the drawer, below the parts, notes and chapters rows
wait_until_orange 6 80 07_chapter_1_again "chapter 1 marked in the drawer"
sleep 1
before=$(wc -l <"$recitation_log")
click_at $card_play
wait_for 20 "the bar, with the host gone" bar_shown 08_offline
wait_for 5 "the kept files playing" play_button_is "$work/button_playing.png" 08_offline
sleep 1
play_button_is "$work/button_playing.png" 09_offline_on || fail "the kept recitation stopped"
[ "$(wc -l <"$recitation_log")" = "$before" ] || fail "the host was asked with the files kept"

# Slower, from the bar: the kept range goes on at 0.75x.
click_at $bar_speed
sleep 1
shot 10_speed_menu
click_at $speed_slowest
sleep 2
play_button_is "$work/button_playing.png" 10_at_0.75x || fail "the recitation stopped at 0.75x"
speed_kept() { grep -qE '"app-recitation_speed_percent": *75' "$data_dir/settings.json"; }
wait_for 5 "0.75x kept in the settings" speed_kept
"$tones" heard "$heard_recording" "$verses_folder" || fail "what the sound server played"
echo "PASS"
