# The Wine driver for the shared scenarios (tests/scenarios) and the Wine-only cases: what
# starting Ombrix.exe, its settings and its paths are under Wine. run.sh starts one Xvfb and
# one Wine prefix for all cases and names this file in SCENARIO_DRIVER; tests/e2e/driver.sh
# offers the same functions for the Linux build.

source "$(dirname "${BASH_SOURCE[0]}")/../scenarios/lib/helpers.sh"
: "${OMBRIX_EXE:?OMBRIX_EXE must name the built Ombrix.exe}"
: "${WINEPREFIX:?run the cases through tests/win32/run.sh}"
: "${DISPLAY:?run the cases through tests/win32/run.sh}"

WIN32_TOOLS=$(dirname "$OMBRIX_EXE")
SETTINGS_KEY='HKEY_CURRENT_USER\Software\Ombrix\Settings'
COLOURS_KEY='HKCU\Control Panel\Colors'
RESTORE_COLOURS=""
DESKTOP_KEY='HKCU\Control Panel\Desktop'
RESTORE_SCALE=""

e2e_cleanup() {
    report_silent_end $?
    stop_listener
    [ -n "$VIEWER_PID" ] && kill -9 "$VIEWER_PID" 2>/dev/null || true
    # A viewer killed above leaves its Windows process to the server: end what is left.
    [ -n "$VIEWER_PID" ] && wine taskkill /f /im Ombrix.exe >/dev/null 2>&1 </dev/null || true
    [ -n "$RESTORE_COLOURS" ] &&
        wine reg add "$COLOURS_KEY" /v ButtonText /t REG_SZ /d "0 0 0" /f >/dev/null 2>&1 </dev/null || true
    [ -n "$RESTORE_SCALE" ] &&
        wine reg add "$DESKTOP_KEY" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 </dev/null || true
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
}

e2e_begin() {
    E2E_TMP=$(mktemp -d)
    trap e2e_cleanup EXIT
}

# The Windows name of a path of this machine (Wine maps / to drive Z:).
winpath() { local path=${1//\//\\}; echo "Z:$path"; }

# viewer_path FOLDER NAME: the path as the viewer writes it in its messages: the folder's
# Windows path, its own backslash, the name.
viewer_path() { echo "$(winpath "$1")\\$2"; }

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

# stored_all: every stored setting as KEY=TEXT, sorted.
stored_all() {
    { wine reg query "$SETTINGS_KEY" </dev/null 2>/dev/null || true; } | tr -d '\r' |
        awk '$2 ~ /^REG_/ { print $1 "=" $3 }' | sort
}

# stored KEY: the stored text of one setting, or "(none)".
stored() {
    { wine reg query "$SETTINGS_KEY" /v "$1" </dev/null 2>/dev/null || true; } | tr -d '\r' |
        awk -v key="$1" '$1 == key { print $3; found = 1 } END { if (!found) print "(none)" }'
}

# stored_exactly KEY=TEXT...: the settings are these and no others (the registry keeps no
# order).
stored_exactly() { [ "$(stored_all)" = "$(printf '%s\n' "$@" | sort)" ]; }

# start_viewer [FOLDER]: Ombrix.exe, given the folder's Windows path.
start_viewer() {
    local args=()
    [ $# -gt 0 ] && args=("$(winpath "$1")")
    wine "$OMBRIX_EXE" "${args[@]}" </dev/null >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
}

# start_slow_viewer SECONDS FOLDER: as the Linux driver's: Wine reads the folder through the
# same system calls, so strace delays them alike.
start_slow_viewer() {
    strace -f -qq -o /dev/null -P "$2" -e trace=getdents64 -e inject=getdents64:delay_enter=$(($1 * 1000000)) \
        wine "$OMBRIX_EXE" "$(winpath "$2")" </dev/null >"$E2E_TMP/slow.out" 2>"$E2E_TMP/slow.err" &
    VIEWER_PID=$!
}

# shows_format EXTENSION: whether this build shows pictures of that kind (with AllFormats):
# Wine's WIC has no WebP codec, and the Windows front end lists no HEIF or AVIF.
shows_format() { [ "$1" != webp ] && [ "$1" != heic ] && [ "$1" != avif ]; }

# wait_viewer [SECONDS]: the show's window is on screen.
wait_viewer() { wait_window "Ombrix 1.0" "${1:-60}" >/dev/null; }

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

# dialog_keys WINDOW KEY...: keys for a dialog. Wine hands keys to the active window, and a
# dialog is active once it is mapped, before the viewer reads the next input.
dialog_keys() { shift; xdotool key "$@"; }

# odd_button_text_colour: a red system button text colour for this test, black again after.
odd_button_text_colour() {
    RESTORE_COLOURS=1
    wine reg add "$COLOURS_KEY" /v ButtonText /t REG_SZ /d "255 0 0" /f >/dev/null 2>&1 </dev/null
}

# This build shows an animated GIF's first frame only.
ANIMATES=""

# The title of the system's colour dialog.
COLOUR_DIALOG="Color"

# display_scale PERCENT: the display scaled by PERCENT for this test (Wine's dots per inch,
# 96 at 100 %), 100 % again after.
display_scale() {
    RESTORE_SCALE=1
    wine reg add "$DESKTOP_KEY" /v LogPixels /t REG_DWORD /d $(($1 * 96 / 100)) /f >/dev/null 2>&1 </dev/null
}
