#!/usr/bin/env bash
# The options dialog's Delay bar on the keyboard, with real keys: after Alt+D, Right and
# Left move it the way they point; Up, Down, PgUp, PgDn, Home and End as scroll bars do.
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_folder pics)
picture "$folder/1.bmp" 300 200 red
settings "Delay=10000"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 ff0000

OPTIONS_X=$((BAR_X + 24 * 3 + 12))

# key NAME, then OK: the Delay saved, starting from 10 seconds.
for case in Right:11000 Left:9000 Up:9000 Down:11000 Prior:5000 Next:15000 Home:1000 End:30000; do
    key=${case%%:*} expected=${case#*:}
    settings "Delay=10000"
    reveal_bar
    xdotool mousemove "$OPTIONS_X" 12 click 1
    dialog=$(wait_window "Ombrix Options")
    key_to "$dialog" alt+d
    xdotool key "$key"
    xdotool key Return
    wait_file_holds "$(settings_file)" BackColor
    saved=$(sed -n 's/^Delay=//p' "$(settings_file)")
    [ "$saved" = "$expected" ] || fail "$key saved Delay=$saved, expected $expected"
    deadline=$((SECONDS + 20))
    while xdotool search --onlyvisible --name '^Ombrix Options$' >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "the options dialog stayed open"
        sleep 0.1
    done
done
expect_running "$VIEWER_PID"
e2e_pass
