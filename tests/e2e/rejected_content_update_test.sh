#!/bin/bash
# A backend that offers an empty content database: the reader still sees chapter 1 from the
# content in place, and the next start does not fetch that version again. Every step is saved as
# a screenshot.
#
# The build fixes the backend at 127.0.0.1:9, a port that stays closed for every other test: the
# scenario runs in a network namespace of its own, where it serves the backend on that port.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD/rejected_content_update}
here=$(realpath "$(dirname "$0")")

if [ -z "${VELARIN_CONTENT_BACKEND_NAMESPACE:-}" ]; then
    export VELARIN_CONTENT_BACKEND_NAMESPACE=1
    exec unshare --user --map-root-user --net "$0" "$app" "$screenshots"
fi
ip link set lo up

source "$here/x11_session.sh"
source "$here/reader_screen.sh"
source "$here/content_backend.sh"
bundled_database=$here/../../assets/databases/main.db

start() { # name of this start
    start_app "$1"
    wait_for 20 "the application window" app_window 1024x768
    window_origin
}

# The content tables with no rows: what a backend that lost its content might serve.
empty_database=$work/empty.db
/usr/bin/python3 - "$empty_database" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for table, columns in {
    "languages": "name TEXT NOT NULL, iso_code TEXT NOT NULL",
    "ayas": '"index" INTEGER NOT NULL, text TEXT NOT NULL, clean_text TEXT NOT NULL, '
            "sura_id INTEGER NOT NULL, range_id INTEGER NOT NULL",
    "suras": "name TEXT NOT NULL, decorated_name TEXT NOT NULL, ayas INTEGER NOT NULL, "
             "type TEXT NOT NULL, start INTEGER NOT NULL, rukus INTEGER NOT NULL",
    "introductions": "language_id INTEGER NOT NULL, sura_id INTEGER NOT NULL, "
                     "title TEXT NOT NULL, intro TEXT NOT NULL",
    "ranges": "sura_id INTEGER NOT NULL, index_from INTEGER NOT NULL, index_to INTEGER NOT NULL",
    "language_range": "language_id INTEGER NOT NULL, range_id INTEGER NOT NULL, "
                      "ayas_subject TEXT, ayas_translation TEXT, total_ayas_meaning TEXT, "
                      "ayas_explaination TEXT",
}.items():
    db.execute(f'CREATE TABLE "{table}" (id INTEGER PRIMARY KEY AUTOINCREMENT, {columns}, '
               "created_at TEXT NOT NULL, updated_at TEXT NOT NULL)")
db.execute("PRAGMA user_version = 1")
db.commit()
PY

# The first start, with nothing newer on offer: the bundled content, as every later start must
# show it.
serve_backend none
start reference
keep_chapter_1 01_reference
stop_app

serve_backend 4 "$empty_database"
start rejected
keep_chapter_1 02_empty_offered
same_image "$work/01_reference.png" "$work/02_empty_offered.png" ||
    fail "chapter 1 does not show the content in place"
[ "$(requests_for /content/main.db)" = 1 ] || fail "the offered database was not fetched once"
cmp -s "$data_dir/main.db" "$bundled_database" || fail "the empty database replaced main.db"
[ ! -e "$data_dir/tmp/main.db" ] || fail "the rejected download was left behind"
rejection_kept() { grep -qE '"app-rejectedMainDBVersion": *4' "$data_dir/settings.json"; }
wait_for 5 "the rejected version kept in the settings" rejection_kept
stop_app

start again
keep_chapter_1 03_next_start
same_image "$work/01_reference.png" "$work/03_next_start.png" ||
    fail "chapter 1 does not show the content in place at the next start"
[ "$(requests_for /api/offline/check-database-updates)" = 3 ] || fail "a start did not ask for updates"
[ "$(requests_for /content/main.db)" = 1 ] || fail "the rejected version was fetched again"
stop_app
echo "PASS"
