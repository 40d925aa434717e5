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

# expect_steady X Y HEX [WHAT]: expect_pixel on a settled read.
expect_steady() {
    local got
    got=$(settled_pixel "$1" "$2" 0.05)
    near "$got" "$3" || fail "pixel ($1,$2) is $got, expected $3${4:+ ($4)}"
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
