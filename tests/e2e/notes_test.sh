#!/bin/bash
# A reader's notes with the real application under Xvfb with openbox: a note with a tag written
# on 2:255 from the verse's menu (reached by keyboard), found on the notes page by its tag and by
# a word of its text typed in traditional characters, the reader's data exported through the
# file dialog (its path typed, then Return), the data folder removed, and the file imported into
# the bare copy: the note and the bookmark that was there before are back; the note opened again
# from its mark and the window closed mid-sentence keeps what was typed. Every step is saved as a
# screenshot.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/notes}
source "$(dirname "$0")/x11_session.sh"
source "$(dirname "$0")/reader_screen.sh"

chapter_2_row="150 133"  # in the drawer, at the start scroll
go_to_verse="400 226"    # the go-to-verse field of a chapter page
first_verse="956 356"    # top right of the range page's verses
# The drawer's entry, once the drawer is scrolled to its top: below the parts alone, or below
# the parts and one bookmark.
notes_entry_alone="60 127"
notes_entry_below_bookmark="60 175"
export_button="877 99"   # on the notes page
import_button="971 99"
export_button_face="840 92" # the export button's grey, only on the notes page
search_field="507 157"
tag_filter="795 160"
first_row="800 210"      # inside the first row of the notes page
second_row="800 320"     # inside the second row, when there is one
note_mark="368 641"      # "✎ 255" under the verses of 2:254-257 on its range page
white=255,255,255
export_file=$work/export/我的数据.json

paste_text() {
    printf %s "$1" | xclip -selection clipboard -quiet &
    pids+=($!)
    sleep 0.3
    xdotool key ctrl+v
}

rows_are() { # screenshot name, whether the first row, whether the second row is there
    shot "$1"
    [ "$([ "$(pixel $first_row "$1")" = $white ] && echo yes || echo no)" = "$2" ] &&
        [ "$([ "$(pixel $second_row "$1")" = $white ] && echo yes || echo no)" = "$3" ]
}

open_notes_page() { # screenshot name, x and y of the entry
    click_at 150 300 4 6 # the drawer scrolled to its top
    sleep 0.5
    click_at "$2" "$3"
    wait_for 10 "the notes page" shows_button_grey $export_button_face "$1"
}
shows_button_grey() { shot "$3" && [ "$(pixel "$1" "$2" "$3")" = 214,215,215 ]; }

# Types a path into the file dialog's location field (Ctrl+L) and accepts it with Return; the
# dialog then closes, baring the page below the rows (where the dialog's list was).
choose_file() { # path, screenshot name
    sleep 1
    xdotool key ctrl+l
    sleep 0.3
    paste_text "$1"
    sleep 0.3
    xdotool key Return
    wait_for 10 "the file dialog closed" shows_page_at 700 450 "$2"
}
shows_page_at() { shot "$3" && [ "$(pixel "$1" "$2" "$3")" = 238,242,246 ]; }

# A bookmark from an earlier session.
mkdir -p "$data_dir" "$work/export"
cat >"$data_dir/bookmarks.json" <<'JSON'
{"bookmarks": [{"chapter": 36, "verse": 1, "last": 12, "added": "2026-12-01T08:30:00Z"}]}
JSON

start_app notes
wait_for 20 "the application window" app_window 1024x768
window_origin
wait_for_chapter_1 01_chapter_1

# 2:255 from the go-to-verse field: the range 2:254-257 on its own page.
click_at $chapter_2_row
sleep 1.5
click_at $go_to_verse
xdotool type 255
xdotool key Return
wait_until_orange 990 $range_go_y 02_range_page "the range page of 2:255"
sleep 1

# The first verse chosen by a click, the next one by the keyboard, its menu by the menu key.
click_at $first_verse
sleep 0.4
xdotool key Left
sleep 0.3
xdotool key Menu
sleep 0.6
shot 03_verse_menu
xdotool key Down Down Down Return
sleep 1
paste_text "要有耐心地祈祷。宝座经文"
sleep 0.3
xdotool key Tab
paste_text "耐心"
xdotool key Return
sleep 0.8
shot 04_note_editor
xdotool key Escape
wait_for 10 "the note saved" grep -q "宝座经文" "$data_dir/notes.json"
grep -q '"耐心"' "$data_dir/notes.json" || fail "the tag is not saved with the note"
shot 05_note_mark

open_notes_page 06_notes_page $notes_entry_below_bookmark
wait_for 10 "the note and the bookmark listed" rows_are 06_notes_page yes yes

# By its tag: the bookmark, which has none, goes.
click_at $tag_filter
sleep 0.5
xdotool key Down Return
wait_for 10 "only the note under its tag" rows_are 07_by_tag yes no
click_at $tag_filter
sleep 0.5
xdotool key Up Return
wait_for 10 "both again under all tags" rows_are 07_all_tags yes yes

# By a word of its text in traditional characters.
click_at $search_field
paste_text "耐心地祈禱"
wait_for 10 "the note found by 祈禱" rows_are 08_by_traditional_word yes no
xdotool key ctrl+a
paste_text "乐园"
wait_for 10 "nothing found by 乐园" rows_are 08_nothing_found no no
xdotool key ctrl+a BackSpace

# Export, through the file dialog.
click_at $export_button
sleep 1
shot 09_export_dialog
choose_file "$export_file" 10_exported
wait_for 10 "the export file" test -s "$export_file"
grep -q '"format": "velarin-reader-data"' "$export_file" || fail "the export names no format"
grep -q "宝座经文" "$export_file" || fail "the note is not exported"
grep -q '"chapter": 36' "$export_file" || fail "the bookmark is not exported"
shot 10_exported

# A new start with no data folder at all: nothing listed.
stop_app
rm -rf "$data_dir"
start_app bare
wait_for 20 "the application window again" app_window 1024x768
window_origin
wait_for_chapter_1 11_bare_start
open_notes_page 12_bare_notes_page $notes_entry_alone
wait_for 10 "an empty notes page" rows_are 12_bare_notes_page no no

# Import: the note and the bookmark are back.
click_at $import_button
sleep 1
shot 13_import_dialog
choose_file "$export_file" 14_imported
wait_for 10 "the note and the bookmark imported" rows_are 14_imported yes yes
wait_for 10 "the imported note saved" grep -q "宝座经文" "$data_dir/notes.json"
grep -q '"chapter": 36' "$data_dir/bookmarks.json" || fail "the bookmark is not saved"

# The note's row opens its range with its verse chosen.
click_at 800 230
wait_until_orange 990 $range_go_y 15_note_opened "the range page of the note"
sleep 1
shot 15_note_opened

# Its mark opens the note; the window closed while the reader is still typing keeps the text.
click_at $note_mark
sleep 1
xdotool key ctrl+End
shot 16_note_opened_from_its_mark
# Closed at once after the words arrive, well within the half second before the editor saves.
paste_text "，关窗前写的"
xdotool key alt+F4
wait_for 10 "the application to end" sh -c "! kill -0 $app_pid"
grep -q "宝座经文，关窗前写的" "$data_dir/notes.json" || fail "the text typed before closing is lost"
echo "PASS: notes"
