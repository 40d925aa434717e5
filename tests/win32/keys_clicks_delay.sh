#!/usr/bin/env bash
# The slide timer advances by the stored Delay and not at all with Delay 0; a click and any
# character key advance, keys without a character do not, Esc ends; past the last entry
# Loop 1 wraps and Loop 0 ends the show.
source "$(dirname "$0")/lib.sh"
w32_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff
folder=$(new_folder pics)
picture "$folder/1.jpg" 200 200 red
picture "$folder/2.gif" 200 200 lime
picture "$folder/3.bmp" 200 200 blue

# Delay 0: nothing advances by itself; input does.
settings "Delay=0"
start_viewer "$(winpath "$folder")"
wait_viewer
wait_pixel 512 384 "$RED"
sleep 2.5
expect_pixel 512 384 "$RED" "advanced with Delay 0"
# case: the input, the colour it leads to
for row in "key a:$GREEN" "key Left:$GREEN" "click 1:$BLUE" "key F5:$BLUE" "key space:$RED" "key Return:$GREEN"; do
    input=${row%%:*} colour=${row#*:}
    xdotool $input
    sleep 0.6
    expect_pixel 512 384 "$colour" "after $input"
done
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# A delay of 1.5 s steps through the list and wraps (Loop 1 by default).
settings "Delay=1500"
start_viewer "$(winpath "$folder")"
wait_viewer
wait_pixel 512 384 "$RED"
wait_pixel 512 384 "$GREEN" 4
sleep 0.8
expect_pixel 512 384 "$GREEN" "the delay ran short"
wait_pixel 512 384 "$BLUE" 4
wait_pixel 512 384 "$RED" 4
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# Loop 0: the step past the last entry ends the show; so does the step back past the first.
settings "Delay=0" "Loop=0"
for keys in "a a a" "Left"; do
    start_viewer "$(winpath "$folder")"
    wait_viewer
    wait_pixel 512 384 "$RED"
    if [ "$keys" = Left ]; then xdotool mousemove 10 10 sleep 0.2 mousemove 60 60; sleep 0.3
        xdotool mousemove $((SCREEN_W - 121 + 12)) 12 click 1
    else xdotool key $keys; fi
    expect_exit "$VIEWER_PID" 0
done
e2e_pass
