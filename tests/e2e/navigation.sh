#!/usr/bin/env bash
# Keys and clicks step through the sorted list, wrap or end by Loop; keys without a
# character do nothing; Esc ends.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff
folder=$(new_folder pics)
picture "$folder/B.gif" 300 200 lime
picture "$folder/a.bmp" 300 200 red
picture "$folder/c.JPG" 300 200 blue
settings "Delay=0" "Loop=1"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null

wait_pixel 512 384 "$RED"          # a.bmp, B.gif, c.JPG by lower-cased name
xdotool key space;     wait_pixel 512 384 "$GREEN"
xdotool key Return;    wait_pixel 512 384 "$BLUE"
xdotool key x;         wait_pixel 512 384 "$RED"     # past the last: Loop 1 wraps
xdotool key Right F5 Shift_L
sleep 1
expect_pixel 512 384 "$RED" "keys without a character do nothing"
xdotool key BackSpace; wait_pixel 512 384 "$GREEN"
xdotool key 7;         wait_pixel 512 384 "$BLUE"
xdotool mousemove 20 20 click 1
wait_pixel 512 384 "$RED"                             # a click on the window
xdotool mousemove 512 384 click 1
wait_pixel 512 384 "$GREEN"                           # a click on the picture
xdotool key Escape
expect_exit "$VIEWER_PID" 0

settings "Delay=0" "Loop=0"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
xdotool key space space
wait_pixel 512 384 "$BLUE"
xdotool key space
expect_exit "$VIEWER_PID" 0 5                        # Loop 0 ends past the last entry
e2e_pass
