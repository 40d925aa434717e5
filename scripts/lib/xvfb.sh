# A private X server for the scripts that need one (end-to-end tests, soak, benchmarks).
# Source this file, then call start_xvfb.

# start_xvfb FOLDER WIDTHxHEIGHT: starts Xvfb on a free display (its number written to
# FOLDER/display), exports DISPLAY and sets XVFB_PID. Succeeds only once a client can talk
# to the server: Xvfb prints its display number before it accepts connections. Tries three
# servers; a server that never answers is stopped.
start_xvfb() {
    local folder=$1 size=$2 attempt _
    for attempt in 1 2 3; do
        : >"$folder/display"
        # No key repeat: a test's key press is one press, even when a loaded machine holds
        # xdotool back past the repeat delay between its press and its release.
        Xvfb -displayfd 9 -noreset -r -screen 0 "${size}x24" -nolisten tcp 9>"$folder/display" 2>/dev/null &
        XVFB_PID=$!
        for _ in $(seq 100); do [ "$(wc -l <"$folder/display")" -ge 1 ] && break; sleep 0.05; done
        export DISPLAY=":$(head -n1 "$folder/display")"
        for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    done
    echo "Xvfb did not start (tried $attempt times)" >&2
    return 1
}

# x_retry COMMAND...: runs an X client, trying again when it could not open the display (a
# local connection fails now and then, more often under load); any other failure, and its
# message, is the command's own. Standard output passes straight through.
x_retry() {
    local try err code
    for try in 1 2 3 4 5 6; do
        code=0
        { err=$("$@" 2>&1 1>&3 3>&-); } 3>&1 || code=$?
        if [ "$code" -ne 0 ] && [ "$try" -lt 6 ] &&
            grep -qiE "open display|open X server|connect to display|connection refused|authorization" <<<"$err"; then
            sleep 0.1
            continue
        fi
        [ -z "$err" ] || printf '%s\n' "$err" >&2
        return "$code"
    done
}

# The X clients the scripts use, each with the retry above.
xdotool() { x_retry command xdotool "$@"; }
xdpyinfo() { x_retry command xdpyinfo "$@"; }
xprop() { x_retry command xprop "$@"; }
import() { x_retry command import "$@"; }
