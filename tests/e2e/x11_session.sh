# Shared by the end-to-end scenarios: a fresh home, Xvfb with openbox, the real application, and
# small helpers to wait, take screenshots and read pixels. Source it after setting `app` and
# `screenshots` (and `screen_size`, for a screen other than 1600x1000).

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Say where a scenario stopped when a command fails outside the checks.
set -E
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" "$screenshots" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_QUICK_BACKEND
data_dir=$XDG_DATA_HOME/Norvath/velarin

fail() {
    echo "FAIL: $*" >&2
    [ -n "${app_log:-}" ] && tail -20 "$app_log" >&2
    exit 1
}

wait_for() { # seconds, description, command...
    local seconds=$1 what=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

Xvfb -displayfd 3 -screen 0 "${screen_size:-1600x1000}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for 10 "Xvfb" test -s "$work/display"
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The application's top-level window as "WIDTHxHEIGHT+X+Y" (absolute position), if shown. The
# tree can change under xwininfo while the application creates windows: then nothing is printed.
app_geometry() {
    { xwininfo -root -tree 2>/dev/null || true; } | grep -E '"velarin"' |
        grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+' |
        awk '{ split($1, size, "+"); print size[1] $2 }' | sort -t x -k1 -n | tail -1 || true
}

app_window() { app_geometry | grep -q "^$1"; } # size, e.g. 1024x768

# The id of the application's top-level window (the one carrying its class), if shown.
app_window_id() { xwininfo -root -tree 2>/dev/null | grep -F '"velarin": ("velarin"' | awk '{ print $1 }' | head -1; }

start_app() { # name of this start, for its log
    app_log=$work/app-$1.log
    "$app" >"$app_log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}

stop_app() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
}

# The window's origin on the screen, read once the window manager has placed it: the same
# position twice in a row, half a second apart.
placed_geometry=""
is_placed() {
    local before
    before=$(app_geometry)
    sleep 0.5
    placed_geometry=$(app_geometry)
    [ -n "$placed_geometry" ] && [ "$placed_geometry" = "$before" ]
}
window_origin() {
    wait_for 20 "the window's position" is_placed
    origin_x=$(echo "$placed_geometry" | cut -d+ -f2)
    origin_y=$(echo "$placed_geometry" | cut -d+ -f3)
}

shot() { import -window root "$screenshots/$1.png"; }

# The colour at a point of the window, as "r,g,b".
pixel() { # x, y (window coordinates), screenshot name
    convert "$screenshots/$3.png" -format "%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.r)],%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.g)],%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.b)]" info:
}

click_at() { # x, y (window coordinates), button (1 left, 4 wheel up, 5 wheel down), repeat, delay ms
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click --repeat "${4:-1}" --delay "${5:-60}" "${3:-1}"
}

# A part of the window copied out of a screenshot, to compare two moments.
crop() { # screenshot name, WIDTHxHEIGHT+X+Y in window coordinates, output file
    local size=${2%%+*} rest=${2#*+}
    convert "$screenshots/$1.png" -crop "$size+$((origin_x + ${rest%%+*}))+$((origin_y + ${rest#*+}))" +repage "$3"
}

# Glyph edges may differ by a shade between two draws of the same text.
same_image() { [ "$(compare -metric AE -fuzz 20% "$1" "$2" null: 2>&1)" = 0 ]; }
