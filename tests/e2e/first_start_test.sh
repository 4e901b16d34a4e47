#!/bin/bash
# Starts the real application twice in a fresh home under Xvfb with openbox:
# the first start copies the content database, records its version and opens a 1024 x 768
# window; the second start copies nothing.
set -euo pipefail

app=$(realpath "$1")
screenshots=${2:-$PWD}
mkdir -p "$screenshots"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_QUICK_BACKEND
data_dir=$XDG_DATA_HOME/Norvath/velarin

fail() { echo "FAIL: $*" >&2; exit 1; }

wait_for() { # seconds, description, command...
    local seconds=$1 what=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for 10 "Xvfb" test -s "$work/display"
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

app_window() { xwininfo -root -tree | grep -E ' 1024x768\+' ; }

start_app() {
    "$app" >"$work/app-$1.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}

# First start: nothing in the data directory yet.
start_app first
wait_for 20 "the application window" app_window
echo "window: $(app_window | head -1)"
wait_for 20 "the recorded content version" grep -q '"app-mainDBVersion": 2' "$data_dir/settings.json"
cmp -s "$data_dir/main.db" "$(dirname "$0")/../../assets/databases/main.db" ||
    fail "main.db is not the bundled database"
sleep 1
import -window root "$screenshots/first_start.png"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# Second start: the database stays as it is.
before=$(stat -c '%Y.%y' "$data_dir/main.db")
start_app second
wait_for 20 "the application window on the second start" app_window
sleep 4 # past the start-up pause and the loader
import -window root "$screenshots/second_start.png"
after=$(stat -c '%Y.%y' "$data_dir/main.db")
[ "$before" = "$after" ] || fail "the second start rewrote main.db"
kill "$app_pid"
echo "1 passed, 0 failed"
