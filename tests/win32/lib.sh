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
wait_viewer() { wait_window "Ombrix 1.0" "${1:-40}" >/dev/null; }

# answer_box PID CODE: presses Enter on the message box that PID shows until PID ends, then
# expects CODE. With no window manager the keys go to the window under the pointer, and a new
# box takes them only once it is mapped: so the pointer rests on it and Enter repeats.
answer_box() {
    local deadline=$((SECONDS + 20)) box X Y WIDTH HEIGHT
    box=$(wait_window "Ombrix" 40)
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
    while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        xdotool key Return
        sleep 0.5
    done
    expect_exit "$1" "$2"
}
