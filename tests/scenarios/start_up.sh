#!/usr/bin/env bash
# Start-up: a folder with no media, or none at all, gives the empty-folder message naming the
# folder and the file types looked for, without the show's window, and exit code 1; a damaged
# first picture ends the show with its report; a second viewer ends at once and leaves the
# first alone, and a killed viewer blocks no later start.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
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
    grep -qF "no pictures found in $(viewer_path "$folder" "") (looked for *.jpg, *.jpeg, *.gif, *.bmp, *.mpg, *.mpeg, *.avi" \
        "$E2E_TMP/viewer.err" || fail "stderr: $(viewer_stderr)"
done

broken=$(new_folder broken)
: >"$broken/zero.jpg"
start_viewer "$broken"
answer_box "$VIEWER_PID" 2
grep -qF "Error 481: Invalid picture: $(viewer_path "$broken" zero.jpg)" "$E2E_TMP/viewer.err" ||
    fail "stderr: $(viewer_stderr)"

# One viewer at a time.
folder=$(new_folder pics)
picture "$folder/1.bmp" 200 200 red
settings "Delay=0"
start_viewer "$folder"
first=$VIEWER_PID
wait_viewer
wait_pixel 512 384 "$RED" 20
start_viewer "$folder"
expect_exit "$VIEWER_PID" 0 60
VIEWER_PID=$first
expect_running "$first" "the second start ended the first"
expect_steady 512 384 "$RED" "the first show after the second start"

# A killed viewer's lock blocks nothing.
kill -9 "$first"
wait "$first" 2>/dev/null || true
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 20
expect_running "$VIEWER_PID" "a killed viewer's lock blocked the next start"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
