#!/usr/bin/env bash
# Without a display, or with one nobody answers on, the viewer says so and exits with 2.
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_folder pics)
picture "$folder/a.bmp" 200 100 red
# A display number whose socket does not exist.
dead=900
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done

for display in unset ":$dead"; do
    if [ "$display" = unset ]; then unset DISPLAY; else export DISPLAY=$display; fi
    start_viewer "$folder"
    expect_exit "$VIEWER_PID" 2
    viewer_stderr | grep -q "^Ombrix: cannot open the display" || fail "DISPLAY $display: $(viewer_stderr)"
done
e2e_pass
