#!/usr/bin/env bash
# Without a folder the folder chooser opens, and Esc there ends the viewer without showing
# its window. (The rest of start-up is the shared scenario tests/scenarios/start_up.sh.)
source "$(dirname "$0")/driver.sh"
e2e_begin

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
