#!/usr/bin/env bash
# An X server that dies under the viewer ends it with code 2 and its own line on stderr,
# whatever is open at that moment: the show alone, the options dialog (and its own event loop),
# open or still being made, or a message box; the process is gone soon after, never left
# running (the toolkit's own ending, exit 1, could hang in exit's handlers).
source "$(dirname "$0")/lib.sh"
e2e_begin

shows=$(new_folder shows)
picture "$shows/1.bmp" 300 200 red
damaged=$(new_folder damaged)
printf 'not a picture\n' >"$damaged/1.jpg"
settings "Delay=0"

# case | folder | what is opened before the server dies
cases=(
    "the show alone|$shows|"
    "the options dialog|$shows|options"
    "the options dialog as it opens|$shows|options-opening"
    "a message box|$damaged|box"
)
for row in "${cases[@]}"; do
    IFS='|' read -r what folder opened <<<"$row"
    start_viewer "$folder"
    case $opened in
        "")
            wait_window "Ombrix 1.0" 30 >/dev/null
            wait_pixel 512 384 ff0000 20
            ;;
        options*)
            wait_window "Ombrix 1.0" 30 >/dev/null
            wait_pixel 512 384 ff0000 20
            reveal_bar
            xdotool mousemove "$(button_x 3)" 12 click 1
            [ "$opened" = options ] && wait_window "Ombrix Options" 30 >/dev/null
            ;;
        box) wait_window "Ombrix" 30 >/dev/null ;;
    esac
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    expect_exit "$VIEWER_PID" 2 20
    grep -q "^Ombrix: the connection to the display was lost" "$E2E_TMP/viewer.err" ||
        fail "$what: no word of the lost display: $(viewer_stderr)"
    start_xvfb "$E2E_TMP" "${SCREEN_W}x${SCREEN_H}" || fail "Xvfb did not start again"
done
e2e_pass
