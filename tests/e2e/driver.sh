# The Linux build's driver for the shared scenarios (tests/scenarios): what starting the viewer,
# its settings and its paths are here. ctest names this file in SCENARIO_DRIVER; the Wine run
# names tests/win32/driver.sh, which offers the same functions.

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# start_viewer [FOLDER]: as lib.sh's; a folder is passed as it is.

# start_slow_viewer SECONDS FOLDER: the viewer on FOLDER as on a slow network share: each read
# of FOLDER's entries (and only of FOLDER's: -P) is delayed by SECONDS. VIEWER_PID is strace's,
# which ends as the viewer does; its output goes to slow.out and slow.err.
start_slow_viewer() {
    strace -f -qq -o /dev/null -P "$2" -e trace=getdents64 -e inject=getdents64:delay_enter=$(($1 * 1000000)) \
        "$OMBRIX_BIN" "$2" >"$E2E_TMP/slow.out" 2>"$E2E_TMP/slow.err" &
    VIEWER_PID=$!
}

# shows_format EXTENSION: whether this build shows pictures of that kind (with AllFormats);
# Qt's plugins read every kind the scenarios make.
shows_format() { :; }

# wait_viewer [SECONDS]: the show's window is on screen.
wait_viewer() { wait_window "Ombrix 1.0" "${1:-30}" >/dev/null; }

# viewer_path FOLDER NAME: the path as the viewer writes it in its messages.
viewer_path() { echo "$1/$2"; }

# answer_box PID CODE: presses Enter on the message box that PID shows, then expects CODE.
answer_box() {
    local box
    box=$(wait_window "Ombrix" 30)
    key_to "$box" Return
    expect_exit "$1" "$2" 30
}

# dialog_keys WINDOW KEY...: keys for a dialog, once it holds the focus.
dialog_keys() { key_to "$@"; }

# stored KEY: the stored text of one setting, or "(none)".
stored() {
    awk -F= -v key="$1" '$1 == key { print substr($0, length(key) + 2); found = 1 }
        END { if (!found) print "(none)" }' "$(settings_file)" 2>/dev/null || echo "(none)"
}

# stored_exactly KEY=TEXT...: the settings file is these lines under its section, in this
# order, and nothing else.
stored_exactly() {
    [ "$(cat "$(settings_file)" 2>/dev/null)" = "$(printf '[Settings]\n'; printf '%s\n' "$@")" ]
}

# odd_button_text_colour: where the system has a button text colour, makes it red for this
# test. Qt under a bare X server reads no system colours: nothing to set.
odd_button_text_colour() { :; }

# With AllFormats, this build plays an animated GIF's frames.
ANIMATES="1"

# The title of the toolkit's colour dialog.
COLOUR_DIALOG="Select Color"

# stored_all: every stored setting as KEY=TEXT, in the file's order.
stored_all() { sed -n '/^[^[]/p' "$(settings_file)" 2>/dev/null || true; }
