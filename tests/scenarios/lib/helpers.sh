# What the end-to-end tests share on Linux and under Wine: failing with evidence, waiting for
# windows and processes, the bar's place and the pointer moves that show it. Each driver
# (tests/e2e/driver.sh, tests/win32/driver.sh) sources this file and adds starting the viewer,
# settings and paths; the X server is 1024 x 768 on both.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
source "$(dirname "${BASH_SOURCE[0]}")/fixtures.sh"

E2E_TMP=""
VIEWER_PID=""
FAIL_SAID=""
# The checks that could not be judged here (skip_check); a test with any ends as skipped.
SKIPPED_CHECKS=()
# The exit code of a skipped test: ctest's SKIP_RETURN_CODE and the Wine runner know it.
E2E_SKIP_CODE=77
EXIT_REPORTED=""
SCREEN_W=1024
SCREEN_H=768

# fail MESSAGE: ends the test with MESSAGE, the viewer's last words and a screenshot.
fail() {
    FAIL_SAID=1
    echo "FAIL: $*" >&2
    if [ -s "$E2E_TMP/viewer.err" ]; then
        echo "--- viewer stderr:" >&2
        tail -n 20 "$E2E_TMP/viewer.err" >&2
    fi
    if [ -n "${DISPLAY:-}" ] && [ -n "${E2E_SHOTS:-}" ]; then
        import -window root "$E2E_SHOTS/$(basename "$0" .sh)-failure.png" 2>/dev/null || true
    fi
    exit 1
}

# report_silent_end CODE: the first thing on exit. A test ending with CODE other than 0 without
# a word from fail() was ended by set -e at a failed step: this names the step and where it ran.
report_silent_end() {
    [ -z "$EXIT_REPORTED" ] || return 0
    EXIT_REPORTED=1
    if [ "$1" -eq 0 ] || [ -n "$FAIL_SAID" ] || [ "$1" -eq "$E2E_SKIP_CODE" ]; then return 0; fi
    local calls=() name
    for name in "${FUNCNAME[@]:1}"; do [ "$name" = e2e_cleanup ] || calls+=("$name"); done
    echo "FAIL: '$BASH_COMMAND' failed (exit $1) in ${calls[*]}" >&2
}

# start_listener [FIFO...]: a listener on the loopback interface (lib/loopback_listener.py)
# that logs to LISTENER_LOG every TCP connection, UDP datagram and opening of one of the
# FIFOs; sets TCP_PORT and UDP_PORT once it listens. Both drivers' cleanups end it.
LISTENER_PID=""
start_listener() {
    local ports="$E2E_TMP/listener.ports" _
    LISTENER_LOG="$E2E_TMP/listener.log"
    : >"$LISTENER_LOG"
    python3 "$(dirname "${BASH_SOURCE[0]}")/loopback_listener.py" "$LISTENER_LOG" "$@" >"$ports" &
    LISTENER_PID=$!
    for _ in $(seq 200); do [ -s "$ports" ] && break; kill -0 "$LISTENER_PID" || fail "the listener ended"; sleep 0.05; done
    read -r TCP_PORT UDP_PORT <"$ports" || fail "the listener did not start"
}

stop_listener() {
    [ -n "$LISTENER_PID" ] || return 0
    kill "$LISTENER_PID" 2>/dev/null || true
    wait "$LISTENER_PID" 2>/dev/null || true
    LISTENER_PID=""
}

# skip_check WHAT: a check that cannot be judged here, said at once; the test then ends as
# skipped instead of passed, whatever else it checked.
skip_check() {
    echo "SKIPPED: $1" >&2
    SKIPPED_CHECKS+=("$1")
}

# e2e_pass: the end of a test whose checks all held; skipped (exit E2E_SKIP_CODE) when any
# check was not judged.
e2e_pass() {
    if [ ${#SKIPPED_CHECKS[@]} -gt 0 ]; then
        echo "SKIP: $(basename "$0" .sh): ${#SKIPPED_CHECKS[@]} check(s) not judged: ${SKIPPED_CHECKS[*]}"
        exit "$E2E_SKIP_CODE"
    fi
    echo "PASS: $(basename "$0" .sh)"
}

# new_folder NAME: a folder under the test's temporary folder.
new_folder() {
    local folder="$E2E_TMP/$1"
    mkdir -p "$folder"
    echo "$folder"
}

viewer_stderr() { cat "$E2E_TMP/viewer.err"; }

# wait_window NAME [SECONDS]: the id of a visible window whose title is exactly NAME.
wait_window() {
    local deadline=$((SECONDS + ${2:-10})) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window named '$1'"
}

# wait_gone NAME [SECONDS]: no visible window is titled NAME any more.
wait_gone() {
    local deadline=$((SECONDS + ${2:-20}))
    while [ $SECONDS -lt $deadline ]; do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window '$1' is still shown"
}

# key_to WINDOW KEY...: presses the keys once WINDOW holds the input focus. Without a window
# manager the focus follows the toolkit's own request, which can come after the window maps.
key_to() {
    local window=$1 deadline=$((SECONDS + 15))
    shift
    while [ "$(xdotool getwindowfocus 2>/dev/null)" != "$window" ]; do
        [ $SECONDS -lt $deadline ] || fail "window $window never got the input focus"
        xdotool windowfocus "$window" 2>/dev/null || true
        sleep 0.1
    done
    xdotool key "$@"
}

# wait_file_holds FILE PATTERN [SECONDS]: waits until FILE holds a line matching PATTERN.
wait_file_holds() {
    local deadline=$((SECONDS + ${3:-20}))
    until grep -q "$2" "$1" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "$1 never held '$2'"
        sleep 0.1
    done
}

# expect_exit PID CODE [SECONDS]: the process ends with CODE within the time.
expect_exit() {
    local deadline=$((SECONDS + ${3:-10})) code
    while [ $SECONDS -lt $deadline ]; do
        if ! kill -0 "$1" 2>/dev/null; then
            code=0
            wait "$1" || code=$?
            [ "$code" -eq "$2" ] || fail "process ended with $code, expected $2"
            [ "$1" = "$VIEWER_PID" ] && VIEWER_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "process $1 still runs"
}

expect_running() { kill -0 "$1" 2>/dev/null || fail "process $1 ended${2:+: $2}"; }

# The bar is 121 x 25 pixels at 15 twips per pixel, in the top-right corner; its buttons sit
# on a 24-pixel pitch.
BAR_X=$((SCREEN_W - 121))
button_x() { echo $((BAR_X + 24 * $1 + 12)); }

# reveal_bar: moves the pointer until the bar shows. A move the viewer takes for jitter, for
# the window's first report or for one made while it was busy reveals nothing (and the
# toolkit may merge two moves), so the moves repeat, between two far-apart points.
reveal_bar() {
    local deadline=$((SECONDS + 30)) x=300 _
    while [ $SECONDS -lt $deadline ]; do
        xdotool mousemove "$x" 500
        x=$((x == 300 ? 340 : 300))
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            [ "$(pixel $((BAR_X + 2)) 22)" = ffffff ] && return 0
            sleep 0.1
        done
    done
    fail "the bar did not show on pointer movement"
}

# wait_beside_bar SECONDS "X Y HEX [WHAT]"...: wait_screen for what shows only together with
# the bar. The bar hides 1.5 s after the last move, which a slow screenshot under load can
# outlast: so the pointer moves before every screenshot, and two screenshots in a row must show
# the bar and the points; one without the bar starts the count again.
wait_beside_bar() {
    local deadline=$((SECONDS + $1)) bar="$((BAR_X + 2)) 22 ffffff bar" x=300 agreed=0 bad="the bar never showed"
    shift
    while :; do
        xdotool mousemove "$x" 500
        x=$((x == 300 ? 340 : 300))
        if screen_matches "$bar" "$@"; then
            agreed=$((agreed + 1))
            [ $agreed -ge 2 ] && return 0
        else
            agreed=0
            [[ $SCREEN_BAD == *" bar is "* ]] || bad=$SCREEN_BAD
            [ $SECONDS -lt $deadline ] || fail "with the bar shown:$bad"
        fi
    done
}
