# Helpers for end-to-end tests: a private X server and home, the real programs, real input
# through xdotool, and the screen read back with ImageMagick.
# Each test script sources this file, then calls e2e_begin.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

: "${OMBRIX_BIN:?OMBRIX_BIN must name the built Ombrix}"
E2E_TMP=""
XVFB_PID=""
VIEWER_PID=""
SCREEN_W=1024
SCREEN_H=768

e2e_cleanup() {
    [ -n "$VIEWER_PID" ] && kill -9 "$VIEWER_PID" 2>/dev/null || true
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
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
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

# expect_rect LEFT TOP WIDTH HEIGHT INSIDE OUTSIDE: the four corners of a shown entry lie
# just inside its rectangle and the background just outside.
expect_rect() {
    local l=$1 t=$2 w=$3 h=$4 in=$5 out=$6 r b
    r=$((l + w - 1)); b=$((t + h - 1))
    expect_pixel "$((l + 1))" "$((t + 1))" "$in" "top-left inside"
    expect_pixel "$((r - 1))" "$((b - 1))" "$in" "bottom-right inside"
    [ "$l" -gt 0 ] && expect_pixel "$((l - 2))" "$((t + h / 2))" "$out" "left of it"
    [ "$t" -gt 0 ] && expect_pixel "$((l + w / 2))" "$((t - 2))" "$out" "above it"
    [ "$r" -lt $((SCREEN_W - 1)) ] && expect_pixel "$((r + 2))" "$((t + h / 2))" "$out" "right of it"
    [ "$b" -lt $((SCREEN_H - 1)) ] && expect_pixel "$((l + w / 2))" "$((b + 2))" "$out" "below it"
    return 0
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

e2e_pass() { echo "PASS: $(basename "$0" .sh)"; }
