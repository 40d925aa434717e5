#!/usr/bin/env bash
# Start-up: a folder with no media (or none at all) gives the empty-folder message and exit
# code 1; a second viewer ends at once and leaves the first alone; without a folder the
# folder chooser opens, and Esc there ends the viewer without showing its window.
source "$(dirname "$0")/driver.sh"
e2e_begin

RED=ff0000
settings
empty=$(new_folder empty)
touch "$empty/notes.txt"
mkdir "$empty/folder.jpg"
for folder in "$empty" "$E2E_TMP/missing"; do
    start_viewer "$folder"
    wait_window "Ombrix" 60 >/dev/null
    xdotool search --onlyvisible --name '^Ombrix 1.0$' >/dev/null 2>&1 && fail "the show's window is up behind the message"
    answer_box "$VIEWER_PID" 1
    grep -q "No pictures" "$E2E_TMP/viewer.err" || grep -qi "jpg" "$E2E_TMP/viewer.err" || fail "stderr: $(viewer_stderr)"
done

# One viewer at a time.
folder=$(new_folder pics)
picture "$folder/1.bmp" 200 200 red
start_viewer "$folder"
first=$VIEWER_PID
wait_viewer
wait_pixel 512 384 "$RED" 20
wine "$OMBRIX_EXE" "$(winpath "$folder")" </dev/null >/dev/null 2>&1 &
second=$!
expect_exit "$second" 0 60
expect_running "$first" "the second start ended the first"
expect_steady 512 384 "$RED" "the first show after the second start"
xdotool key Escape
expect_exit "$first" 0 30

# No folder on the command line: the chooser, with the prompt; Esc ends the viewer.
start_viewer
chooser=$(wait_window "Browse for Folder" 60)
xdotool search --onlyvisible --name '^Ombrix 1.0$' >/dev/null 2>&1 && fail "the show's window is up behind the chooser"
# A click on its title text gives it the keyboard focus without choosing anything. Keys that
# come before the click has made it active are lost, so Esc repeats until the viewer ends;
# the show's window must not come up meanwhile.
eval "$(xdotool getwindowgeometry --shell "$chooser")"
xdotool mousemove $((X + 20)) $((Y + 12)) click 1
deadline=$((SECONDS + 60))
while kill -0 "$VIEWER_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    xdotool search --onlyvisible --name '^Ombrix 1.0$' >/dev/null 2>&1 && fail "the show's window came up after Esc in the chooser"
    xdotool key Escape
    sleep 0.5
done
expect_exit "$VIEWER_PID" 0 30
e2e_pass
