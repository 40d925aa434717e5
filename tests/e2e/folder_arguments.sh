#!/usr/bin/env bash
# The folder reaches the viewer however it is written: a name that is one of the toolkit's
# own options or starts with a dash, a path with blanks given as several arguments, a path
# in double quotes, and a folder whose name holds double quotes.
source "$(dirname "$0")/lib.sh"
e2e_begin

settings "Delay=0"
cd "$E2E_TMP"
for name in "-platform" "-style" "my holiday pics" 'the "best" ones'; do
    mkdir -p "$E2E_TMP/$name"
    picture "$E2E_TMP/$name/a.bmp" 100 100 red
done
shows() {
    start_viewer "$@"
    wait_window "Ombrix 1.0" >/dev/null
    wait_pixel 512 384 ff0000
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0
}
shows -platform
shows "$E2E_TMP/-style"
shows "$E2E_TMP/my" holiday pics
shows "\"$E2E_TMP/my holiday pics\""
shows "$E2E_TMP/the \"best\" ones"
e2e_pass
