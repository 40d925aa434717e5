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
# X_PIXEL names the build's one-pixel reader; without it, a screenshot tool reads it.
pixel() {
    local got="" _
    for _ in 1 2 3; do
        if [ -n "${X_PIXEL:-}" ]; then
            got=$(x_retry "$X_PIXEL" "$1" "$2" 2>/dev/null)
        else
            got=$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
                sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f')
        fi
        is_hex "$got" && break
    done
    echo "$got"
}

# is_hex TEXT: a colour as pixel() gives it; a failed read gives something else.
is_hex() { [[ $1 =~ ^[0-9a-f]{6}$ ]]; }

# near HEX1 HEX2: true when every channel differs by at most 24 (JPEG and scaling noise); a
# failed read (no colour at all) is no match.
near() {
    local a=$1 b=$2 i d
    is_hex "$a" && is_hex "$b" || return 1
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

# screen_colours "X Y"...: the colours at those points of one screenshot, one per line, so
# that all of them come from the same moment.
screen_colours() {
    local shot="$E2E_TMP/screen.png" format="" point
    import -window root "$shot" 2>/dev/null || return 0
    for point in "$@"; do format+="%[hex:p{${point% *},${point#* }}]\n"; done
    convert "$shot" -depth 8 -format "$format" info: 2>/dev/null | tr 'A-F' 'a-f' || true
}

# screen_matches "X Y HEX [WHAT]"...: one screenshot shows every listed point near its
# colour; SCREEN_BAD tells what did not.
screen_matches() {
    local point i x y hex what points=() wanted=() names=() got=()
    for point in "$@"; do
        read -r x y hex what <<<"$point"
        points+=("$x $y") wanted+=("$hex") names+=("${what:-}")
    done
    mapfile -t got < <(screen_colours "${points[@]}")
    SCREEN_BAD=""
    for i in "${!points[@]}"; do
        if ! near "${got[i]:-}" "${wanted[i]}"; then
            SCREEN_BAD+=" (${points[i]}) ${names[i]:+${names[i]} }is ${got[i]:-unread}, expected ${wanted[i]};"
        fi
    done
    [ -z "$SCREEN_BAD" ]
}

# wait_screen SECONDS "X Y HEX [WHAT]"...: waits until two screenshots in a row show every
# listed point near its colour.
wait_screen() {
    local deadline=$((SECONDS + $1)) agreed=0
    shift
    while :; do
        if screen_matches "$@"; then
            agreed=$((agreed + 1))
            [ $agreed -ge 2 ] && return 0
        else
            agreed=0
            [ $SECONDS -lt $deadline ] || fail "screen:$SCREEN_BAD"
        fi
        sleep 0.05
    done
}

# wait_rect LEFT TOP WIDTH HEIGHT INSIDE OUTSIDE [SECONDS]: expect_rect's points, waited for
# on whole screenshots: the entry just inside its corners, the background just outside.
wait_rect() {
    local l=$1 t=$2 w=$3 h=$4 in=$5 out=$6 r b points=()
    r=$((l + w - 1)) b=$((t + h - 1))
    points+=("$((l + 1)) $((t + 1)) $in top-left-inside" "$((r - 1)) $((b - 1)) $in bottom-right-inside")
    [ "$l" -gt 0 ] && points+=("$((l - 2)) $((t + h / 2)) $out left-of-it")
    [ "$t" -gt 0 ] && points+=("$((l + w / 2)) $((t - 2)) $out above-it")
    [ "$r" -lt $((SCREEN_W - 1)) ] && points+=("$((r + 2)) $((t + h / 2)) $out right-of-it")
    [ "$b" -lt $((SCREEN_H - 1)) ] && points+=("$((l + w / 2)) $((b + 2)) $out below-it")
    wait_screen "${7:-20}" "${points[@]}"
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

# now_us: the wall clock in microseconds, to judge a timed check by when it really ran.
now_us() { local t=${EPOCHREALTIME/[.,]/}; echo $((10#$t)); }

# expect_pixel_before SINCE_US LIMIT_MS X Y HEX WHAT: the pixel is near HEX, judged only when
# the read ended within LIMIT_MS of SINCE_US; a read that a loaded machine delayed past it
# proves nothing either way and is noted, never failed.
expect_pixel_before() {
    local got
    got=$(pixel "$3" "$4")
    local took_ms=$((($(now_us) - $1) / 1000))
    if ! is_hex "$got" || [ "$took_ms" -gt "$2" ]; then
        echo "note: '$6' not judged: the read of ($3,$4) gave '$got' after $took_ms ms" >&2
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
