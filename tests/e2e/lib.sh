# Helpers for end-to-end tests: a private X server and home, the real programs, real input
# through xdotool, and the screen read back with ImageMagick.
# Each test script sources this file, then calls e2e_begin.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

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

# The colour of one screen pixel as lower-case hex "rrggbb".
pixel() {
    local got="" _
    for _ in 1 2 3; do
        got=$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
            sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f')
        [ -n "$got" ] && break
    done
    echo "$got"
}

# near HEX1 HEX2: true when every channel differs by at most 24 (JPEG and scaling noise).
near() {
    local a=$1 b=$2 i d
    for i in 0 2 4; do
        d=$(( 16#${a:i:2} - 16#${b:i:2} ))
        [ ${d#-} -le 24 ] || return 1
    done
}

expect_pixel() {
    local got
    got=$(pixel "$1" "$2")
    near "$got" "$3" || fail "pixel ($1,$2) is $got, expected $3${4:+ ($4)}"
}

# wait_pixel X Y HEX [SECONDS]
wait_pixel() {
    local deadline=$((SECONDS + ${4:-10})) got=""
    while [ $SECONDS -lt $deadline ]; do
        got=$(pixel "$1" "$2")
        near "$got" "$3" && return 0
        sleep 0.1
    done
    fail "pixel ($1,$2) stayed $got, expected $3"
}

# wait_pixel_not X Y HEX [SECONDS]: waits until the pixel is no longer near HEX; prints it.
wait_pixel_not() {
    local deadline=$((SECONDS + ${4:-10})) got=""
    while [ $SECONDS -lt $deadline ]; do
        got=$(pixel "$1" "$2")
        [ -n "$got" ] && ! near "$got" "$3" && { echo "$got"; return 0; }
        sleep 0.1
    done
    fail "pixel ($1,$2) stayed $got"
}

# settled_pixel X Y GAP [SECONDS]: the pixel once two reads GAP seconds apart agree, so that
# a change already on its way (a key or timer still being handled) is seen first.
settled_pixel() {
    local deadline=$((SECONDS + ${4:-20})) before after
    after=$(pixel "$1" "$2")
    while [ $SECONDS -lt $deadline ]; do
        before=$after
        sleep "$3"
        after=$(pixel "$1" "$2")
        [ -n "$after" ] && [ "$after" = "$before" ] && { echo "$after"; return 0; }
    done
    fail "pixel ($1,$2) did not settle (last $before, then $after)"
}

# reveal_bar: moves the pointer until the button bar shows in the top-right corner. One move
# may be taken as the first report, or merged with the next by the toolkit, so it moves
# again between looks.
reveal_bar() {
    local deadline=$((SECONDS + 20)) x=300
    while [ $SECONDS -lt $deadline ]; do
        xdotool mousemove "$x" 500
        x=$((x == 300 ? 340 : 300))
        near "$(pixel $((SCREEN_W - 119)) 22)" ffffff && return 0
        sleep 0.2
    done
    fail "the button bar did not show"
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

# Wall-clock milliseconds, to judge a timed check by when it really ran.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# expect_pixel_before SINCE_MS LIMIT_MS X Y HEX WHAT: the pixel is near HEX, judged only when
# the read ended within LIMIT_MS of SINCE_MS; a read that a loaded machine delayed past it
# proves nothing either way and is noted, never failed.
expect_pixel_before() {
    local got
    got=$(pixel "$3" "$4")
    if [ $(($(now_ms) - $1)) -ge "$2" ]; then
        echo "note: ($3,$4) read too late to judge '$6'" >&2
        return 0
    fi
    near "$got" "$5" || fail "pixel ($3,$4) is $got, expected $5 ($6)"
}

# settled_screen FILE [SECONDS]: a screenshot of the whole screen, taken once two in a row
# agree, so that nothing still being drawn or placed is judged.
settled_screen() {
    local deadline=$((SECONDS + ${2:-15})) previous="$E2E_TMP/settle-a.rgb" current="$E2E_TMP/settle-b.rgb"
    rm -f "$previous"
    while [ $SECONDS -lt $deadline ]; do
        if import -window root -depth 8 "rgb:$current" 2>/dev/null; then
            if [ -f "$previous" ] && cmp -s "$previous" "$current"; then
                convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 "rgb:$current" "$1"
                return 0
            fi
            mv "$current" "$previous"
        fi
        sleep 0.1
    done
    fail "the screen kept changing"
}

# The colour of one pixel of an image file as lower-case hex "rrggbb".
file_pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# expect_rect LEFT TOP WIDTH HEIGHT INSIDE OUTSIDE: on a settled screen, the four corners of a
# shown entry lie just inside its rectangle and the background just outside.
expect_rect() {
    local l=$1 t=$2 w=$3 h=$4 in=$5 out=$6 r b shot="$E2E_TMP/rect.png" at x y what got
    r=$((l + w - 1)); b=$((t + h - 1))
    settled_screen "$shot"
    local checks=("$((l + 1)) $((t + 1)) $in top-left-inside" "$((r - 1)) $((b - 1)) $in bottom-right-inside")
    [ "$l" -gt 0 ] && checks+=("$((l - 2)) $((t + h / 2)) $out left-of-it")
    [ "$t" -gt 0 ] && checks+=("$((l + w / 2)) $((t - 2)) $out above-it")
    [ "$r" -lt $((SCREEN_W - 1)) ] && checks+=("$((r + 2)) $((t + h / 2)) $out right-of-it")
    [ "$b" -lt $((SCREEN_H - 1)) ] && checks+=("$((l + w / 2)) $((b + 2)) $out below-it")
    for at in "${checks[@]}"; do
        read -r x y colour what <<<"$at"
        got=$(file_pixel "$shot" "$x" "$y")
        near "$got" "$colour" || {
            [ -n "${E2E_SHOTS:-}" ] && cp "$shot" "$E2E_SHOTS/$(basename "$0" .sh)-rect.png"
            fail "pixel ($x,$y) is $got, expected $colour (${what//-/ })"
        }
    done
    return 0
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
