# Helpers for end-to-end tests: a private X server and home, the real programs, real input
# through xdotool, and the screen read back with ImageMagick.
# Each test script sources this file, then calls e2e_begin.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"

: "${OMBRIX_BIN:?OMBRIX_BIN must name the built Ombrix}"
E2E_TMP=""
XVFB_PID=""
VIEWER_PID=""
FAKE_X_PID=""
SCREEN_W=1024
SCREEN_H=768

e2e_cleanup() {
    [ -n "$VIEWER_PID" ] && kill -9 "$VIEWER_PID" 2>/dev/null || true
    [ -n "$FAKE_X_PID" ] && kill "$FAKE_X_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
}

fail() {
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

# A fresh X server of SCREEN_W x SCREEN_H, a private HOME and XDG folders.
e2e_begin() {
    E2E_TMP=$(mktemp -d)
    trap e2e_cleanup EXIT
    export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" XDG_DATA_HOME="$E2E_TMP/home/.local/share"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    start_xvfb "$E2E_TMP" "${SCREEN_W}x${SCREEN_H}" || fail "Xvfb did not start"
}

# Writes the settings file with the given "Key=Value" lines.
settings() {
    mkdir -p "$XDG_CONFIG_HOME/Ombrix"
    { echo "[Settings]"; printf '%s\n' "$@"; } >"$XDG_CONFIG_HOME/Ombrix/Ombrix.conf"
}

settings_file() { echo "$XDG_CONFIG_HOME/Ombrix/Ombrix.conf"; }

# A folder under the test's temporary folder.
new_folder() {
    local folder="$E2E_TMP/$1"
    mkdir -p "$folder"
    echo "$folder"
}

# picture FILE WIDTH HEIGHT COLOUR: a solid picture; the format follows the file's ending.
picture() { convert -size "$2x$3" "xc:$4" "$1"; }

# movie FILE WIDTH HEIGHT COLOUR SECONDS [CODEC]
movie() {
    ffmpeg -loglevel error -y -f lavfi -i "color=c=$4:s=$2x$3:d=$5:r=25" -c:v "${6:-mpeg1video}" -q:v 2 "$1"
}

start_viewer() {
    "$OMBRIX_BIN" "$@" >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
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

# wait_gone NAME [SECONDS]: no visible window is titled NAME any more.
wait_gone() {
    local deadline=$((SECONDS + ${2:-20}))
    while [ $SECONDS -lt $deadline ]; do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window '$1' is still shown"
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

# start_fake_display refuse|vanish: a display that relays its first connection to the test's
# X server and then refuses (or has no server); sets FAKE_DISPLAY once it listens. Its log of
# connections is fake_display_log.
start_fake_display() {
    local log="$E2E_TMP/fake_x.log" _
    : >"$log"
    python3 "$(dirname "${BASH_SOURCE[0]}")/fake_x_display.py" "${DISPLAY#:}" "$1" >"$log" &
    FAKE_X_PID=$!
    for _ in $(seq 200); do [ -s "$log" ] && break; kill -0 "$FAKE_X_PID" || fail "the fake display ended"; sleep 0.05; done
    FAKE_DISPLAY=":$(head -n1 "$log")"
    [ "$FAKE_DISPLAY" != ":" ] || fail "the fake display did not start"
}

fake_display_log() { tail -n +2 "$E2E_TMP/fake_x.log"; }

stop_fake_display() {
    kill "$FAKE_X_PID" 2>/dev/null || true
    wait "$FAKE_X_PID" 2>/dev/null || true
    FAKE_X_PID=""
}

e2e_pass() { echo "PASS: $(basename "$0" .sh)"; }
