#!/usr/bin/env bash
# `Ombrix --extras` opens the dialog of the opt-in keys and no show: keys typed into it set
# each key, and OK writes exactly those, keeping a foreign group, a comment, a line end and a
# key the dialog does not know; Esc writes nothing; a save that fails gets the message box, the
# stderr line and a non-zero exit. A folder named --extras is shown instead.
source "$(dirname "$0")/lib.sh"
e2e_begin

conf=$(settings_file)
mkdir -p "$(dirname "$conf")"
printf '%s\n' "; mine" "[Settings]" "Delay=3000" "Fade=5000" "Shuffle=1" "Monitor=abc" "" "[Other]" "Fade=1" >"$conf"
cp "$conf" "$E2E_TMP/before.conf"

start_viewer --extras
dialog=$(wait_window "Ombrix Extras")
xdotool search --onlyvisible --name '^Ombrix 1.0$' >/dev/null 2>&1 && fail "the show's window appeared"
# Space toggles each switch in Tab order (an accelerator clicks only 100 ms later); Monitor
# from the primary screen down past the pointer's screen to screen 2; Fade from the 2000 it
# shows for 5000 down to 700; Return is OK.
key_to "$dialog" space Tab space Tab space Tab space Tab space Tab space
xdotool key Tab Down Down Down Tab
xdotool key --repeat 13 Down
xdotool key Return
expect_exit "$VIEWER_PID" 0
expected=$(printf '%s\n' "; mine" "[Settings]" "Delay=3000" "Fade=700" "Shuffle=0" "Monitor=2" "AllFormats=1" \
    "Subfolders=1" "SkipDamaged=1" "ShowFileName=1" "ColourProfiles=1" "" "[Other]" "Fade=1")
[ "$(cat "$conf")" = "$expected" ] || fail "the file after OK: $(cat "$conf")"
[ -s "$E2E_TMP/viewer.err" ] && fail "stderr: $(viewer_stderr)"

# Esc after changes, then the close box's way: nothing is written.
cp "$E2E_TMP/before.conf" "$conf"
start_viewer --extras
dialog=$(wait_window "Ombrix Extras")
key_to "$dialog" space Tab Tab Tab Tab Tab Tab Tab Up
xdotool key Escape
expect_exit "$VIEWER_PID" 0
cmp -s "$conf" "$E2E_TMP/before.conf" || fail "Esc changed the file: $(cat "$conf")"

# The settings file is a link: OK refuses to write through it and says so.
mv "$conf" "$E2E_TMP/elsewhere.conf"
ln -s "$E2E_TMP/elsewhere.conf" "$conf"
start_viewer --extras
dialog=$(wait_window "Ombrix Extras")
key_to "$dialog" space Return
box=$(wait_window "Ombrix")
key_to "$box" Return
expect_exit "$VIEWER_PID" 2
viewer_stderr | grep -qF "cannot write settings file $conf" || fail "stderr: $(viewer_stderr)"
cmp -s "$E2E_TMP/elsewhere.conf" "$E2E_TMP/before.conf" || fail "the link's target changed"

# The word names a folder when one of that name lies in the working folder.
work=$(new_folder work)
mkdir "$work/--extras"
picture "$work/--extras/a.bmp" 200 200 red
settings "Delay=0"
cd "$work"
start_viewer --extras
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 ff0000
xdotool search --onlyvisible --name '^Ombrix Extras$' >/dev/null 2>&1 && fail "the extras dialog opened"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
e2e_pass
