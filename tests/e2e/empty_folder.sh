#!/usr/bin/env bash
# A folder without media, a missing folder and a damaged picture each end with a message;
# the first two also say on stderr which folder was searched for which file types.
source "$(dirname "$0")/lib.sh"
e2e_begin

for folder in "$(new_folder empty)" "$E2E_TMP/does-not-exist"; do
    touch "$E2E_TMP/empty/notes.txt"
    start_viewer "$folder"
    box=$(wait_window "Ombrix")
    xdotool search --onlyvisible --name '^Ombrix 1.0$' >/dev/null 2>&1 && fail "the show's window appeared"
    key_to "$box" Return
    expect_exit "$VIEWER_PID" 1
    viewer_stderr | grep -qF "no pictures found in $folder/ (looked for *.jpg, *.jpeg, *.gif, *.bmp, *.mpg, *.mpeg, *.avi" ||
        fail "stderr: $(viewer_stderr)"
done

broken=$(new_folder broken)
: >"$broken/zero.jpg"
start_viewer "$broken"
box=$(wait_window "Ombrix")
xdotool key Return
expect_exit "$VIEWER_PID" 2
viewer_stderr | grep -q "Error 481: Invalid picture: $broken/zero.jpg" || fail "stderr: $(viewer_stderr)"
e2e_pass
