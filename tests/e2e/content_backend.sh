# Shared by the content update scenarios: the backend on 127.0.0.1:9, the address the test
# build gives it, in the scenario's own network namespace. Source it after x11_session.sh.

backend_log=$work/backend.log
: >"$backend_log"

backend_listens() { (exec 3<>/dev/tcp/127.0.0.1/9) 2>/dev/null; }

serve_backend() { # none | VERSION trickle | VERSION FILE (see content_backend.py)
    stop_backend
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/content_backend.py" 9 "$backend_log" "$@" &
    backend_pid=$!
    pids+=("$backend_pid")
    wait_for 10 "the backend" backend_listens
}

stop_backend() {
    [ -z "${backend_pid:-}" ] && return 0
    kill "$backend_pid" 2>/dev/null || true
    wait "$backend_pid" 2>/dev/null || true
    backend_pid=""
}

requests_for() { grep -c "^GET $1" "$backend_log" || true; } # path
was_requested() { [ "$(requests_for "$1")" -ge "${2:-1}" ]; } # path, at least this often

# Chapter 1 at rest, its content area kept as `$work/$1.png` to compare with another start's.
keep_chapter_1() { # name
    wait_for_chapter_1 "$1"
    settle "$1"
    crop "$1" "$content" "$work/$1.png"
}
