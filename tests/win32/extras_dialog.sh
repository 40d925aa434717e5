#!/usr/bin/env bash
# Ombrix.exe --extras opens the extras dialog and no show: keys typed into it set each key,
# and OK writes exactly those, keeping a value the dialog does not know; Esc writes nothing.
# A folder named --extras in the working folder is shown instead.
source "$(dirname "$0")/driver.sh"
e2e_begin

start_extras() {
    wine "$OMBRIX_EXE" --extras </dev/null >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
}

# extras_dialog: the dialog's window once it is up, with the pointer resting on it (with no
# window manager, Wine's keys go to the window under the pointer).
extras_dialog() {
    local dialog X Y WIDTH HEIGHT SCREEN WINDOW
    dialog=$(wait_window "Ombrix Extras" 60)
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 5))
    echo "$dialog"
}

before=("Fade=5000" "Shuffle=1" "Monitor=abc" "Mine=keep")
settings "${before[@]}"
start_extras
dialog=$(extras_dialog)
xdotool search --onlyvisible --name '^Ombrix 1.0$' >/dev/null 2>&1 && fail "the show's window appeared"
# Space toggles each switch in Tab order; Monitor from the primary screen down past the
# pointer's screen to screen 2; Fade from the 2000 it shows for 5000 down to 700; Enter is OK.
dialog_keys "$dialog" space Tab space Tab space Tab space Tab space Tab space Tab Down Down Down Tab
xdotool key --repeat 13 Down
xdotool key Return
expect_exit "$VIEWER_PID" 0 30
stored_exactly "AllFormats=1" "Shuffle=0" "Subfolders=1" "SkipDamaged=1" "ShowFileName=1" "ColourProfiles=1" \
    "Monitor=2" "Fade=700" "Mine=keep" || fail "stored after OK: $(stored_all)"

settings "${before[@]}"
start_extras
dialog=$(extras_dialog)
dialog_keys "$dialog" space Tab Tab Tab Tab Tab Tab Tab Up Escape
expect_exit "$VIEWER_PID" 0 30
stored_exactly "${before[@]}" || fail "Esc changed the settings: $(stored_all)"

work=$(new_folder work)
mkdir "$work/--extras"
picture "$work/--extras/a.bmp" 200 200 red
settings "Delay=0"
cd "$work"
start_extras
wait_viewer
wait_pixel 512 384 ff0000
xdotool search --onlyvisible --name '^Ombrix Extras$' >/dev/null 2>&1 && fail "the extras dialog opened"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
