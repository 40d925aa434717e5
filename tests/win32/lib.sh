# Helpers for the Wine end-to-end tests of Ombrix.exe. run.sh starts one Xvfb and one Wine
# prefix for all of them; each case script sources this file. The screen checks are the
# Linux tests' own (tests/e2e/lib.sh); starting programs and settings are Wine's here.

set -euo pipefail
: "${OMBRIX_EXE:?OMBRIX_EXE must name the built Ombrix.exe}"
: "${WINEPREFIX:?run the cases through tests/win32/run.sh}"
: "${DISPLAY:?run the cases through tests/win32/run.sh}"
OMBRIX_BIN=$OMBRIX_EXE
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

WIN32_TOOLS=$(dirname "$OMBRIX_EXE")
SETTINGS_KEY='HKEY_CURRENT_USER\Software\Ombrix\Settings'

w32_cleanup() {
    [ -n "$VIEWER_PID" ] && kill -9 "$VIEWER_PID" 2>/dev/null || true
    # A viewer killed above leaves its Windows process to the server: end what is left.
    [ -n "$VIEWER_PID" ] && wine taskkill /f /im Ombrix.exe >/dev/null 2>&1 </dev/null || true
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
}

w32_begin() {
    E2E_TMP=$(mktemp -d)
    trap w32_cleanup EXIT
}

# The Windows name of a path of this machine (Wine maps / to drive Z:).
winpath() { local path=${1//\//\\}; echo "Z:$path"; }

# settings KEY=VALUE...: the viewer's settings are exactly these (none: all removed).
settings() {
    local reg="$E2E_TMP/settings.reg" pair
    {
        printf 'REGEDIT4\r\n\r\n[-HKEY_CURRENT_USER\\Software\\Ombrix]\r\n\r\n'
        if [ $# -gt 0 ]; then
            printf '[%s]\r\n' "$SETTINGS_KEY"
            for pair in "$@"; do printf '"%s"="%s"\r\n' "${pair%%=*}" "${pair#*=}"; done
        fi
    } >"$reg"
    wine regedit /S "$(winpath "$reg")" </dev/null >/dev/null 2>&1
}

# stored KEY: the stored text of one setting, or "(none)".
stored() {
    { wine reg query "$SETTINGS_KEY" /v "$1" </dev/null 2>/dev/null || true; } | tr -d '\r' |
        awk -v key="$1" '$1 == key { print $3; found = 1 } END { if (!found) print "(none)" }'
}

start_viewer() {
    wine "$OMBRIX_EXE" "$@" </dev/null >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
}

# The viewer's window is on screen and its first entry drawn.
wait_viewer() { wait_window "Ombrix 1.0" "${1:-60}" >/dev/null; }

# now_us: the wall clock in microseconds, for timing checks that measure themselves.
now_us() { local t=${EPOCHREALTIME/[.,]/}; echo $((10#$t)); }

# is_hex TEXT: a colour as pixel() gives it; a failed read gives something else.
is_hex() { [[ $1 =~ ^[0-9a-f]{6}$ ]]; }

# near, with a failed read (no colour at all) taken as no match instead of an arithmetic
# error that would end the case.
eval "e2e_$(declare -f near)"
near() { is_hex "$1" && is_hex "$2" && e2e_near "$1" "$2"; }

# steady_pixel X Y [SECONDS]: the colour of a pixel once two reads in a row agree, so that a
# repaint caught half-way is not taken for the state.
steady_pixel() {
    local deadline=$((SECONDS + ${3:-20})) last="" got
    while [ $SECONDS -lt $deadline ]; do
        got=$(pixel "$1" "$2" || true)
        if is_hex "$got" && [ "$got" = "$last" ]; then echo "$got"; return 0; fi
        last=$got
        sleep 0.05
    done
    fail "pixel ($1,$2) did not settle (last read '$last')"
}

# expect_steady X Y HEX [WHAT]: expect_pixel on a settled read.
expect_steady() {
    local got
    got=$(steady_pixel "$1" "$2")
    near "$got" "$3" || fail "pixel ($1,$2) is $got, expected $3${4:+ ($4)}"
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

# wait_pixel_timed X Y HEX [SECONDS]: wait_pixel that also tells when the change happened:
# MISS_US is when the last read that did not see HEX began, SEEN_US when the first read that
# saw it ended (a second read confirms it).
wait_pixel_timed() {
    local deadline=$((SECONDS + ${4:-20})) got="" start end
    MISS_US=$(now_us) SEEN_US=""
    while [ $SECONDS -lt $deadline ]; do
        start=$(now_us)
        got=$(pixel "$1" "$2" || true)
        end=$(now_us)
        if is_hex "$got" && near "$got" "$3"; then
            SEEN_US=$end
            got=$(pixel "$1" "$2" || true)
            if is_hex "$got" && near "$got" "$3"; then return 0; fi
        fi
        MISS_US=$start
        sleep 0.05
    done
    fail "pixel ($1,$2) stayed $got, expected $3"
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

# The bar is 121 x 25 pixels at 15 twips per pixel, in the top-right corner; its buttons sit
# on a 24-pixel pitch.
BAR_X=$((SCREEN_W - 121))
button_x() { echo $((BAR_X + 24 * $1 + 12)); }

# reveal_bar: moves the pointer until the bar shows. A move the viewer takes for jitter, for
# the window's first report or for one made while it was busy reveals nothing, so the moves
# repeat, between two far-apart points, until the bar is there.
reveal_bar() {
    local deadline=$((SECONDS + 30)) x=300 got _
    while [ $SECONDS -lt $deadline ]; do
        xdotool mousemove "$x" 500
        x=$((x == 300 ? 340 : 300))
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            got=$(pixel $((BAR_X + 2)) 22 || true)
            [ "$got" = ffffff ] && return 0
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

# answer_box PID CODE: presses Enter on the message box that PID shows until PID ends, then
# expects CODE. With no window manager the keys go to the window under the pointer, and a new
# box takes them only once it is mapped and active: so the pointer rests on it and Enter
# repeats.
answer_box() {
    local deadline=$((SECONDS + 60)) box X Y WIDTH HEIGHT SCREEN WINDOW
    box=$(wait_window "Ombrix" 60)
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
    while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        xdotool key Return
        sleep 0.5
    done
    expect_exit "$1" "$2" 30
}

# SEED: from W32_SEED to replay a run, otherwise new.
SEED=${W32_SEED:-$(($(now_us) % 1000000007))}

# seeded_noise FILE BYTES: bytes from a generator seeded with SEED that no picture or media
# reader takes for its own: a first byte no known format begins with, and no 00 or FF, so no
# MPEG start code or frame sync can occur by chance.
seeded_noise() {
    echo "$(basename "$0" .sh): noise from seed $SEED (replay with W32_SEED=$SEED)"
    python3 -c '
import random, sys
rng = random.Random(int(sys.argv[3]))
open(sys.argv[1], "wb").write(bytes([1]) + bytes(rng.randint(1, 254) for _ in range(int(sys.argv[2]) - 1)))
' "$1" "$2" "$SEED"
}
