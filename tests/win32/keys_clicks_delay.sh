#!/usr/bin/env bash
# The slide timer advances by the stored Delay and not at all with Delay 0; a click and any
# character key advance, keys without a character do not, Esc ends; past the last entry
# Loop 1 wraps and Loop 0 ends the show.
source "$(dirname "$0")/driver.sh"
e2e_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff
folder=$(new_folder pics)
picture "$folder/1.jpg" 200 200 red
picture "$folder/2.gif" 200 200 lime
picture "$folder/3.bmp" 200 200 blue

# Delay 0: nothing advances by itself; input does.
settings "Delay=0"
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 20
sleep 2.5
expect_steady 512 384 "$RED" "advanced with Delay 0"
# case: the input, the colour it leads to. An input that must change nothing is given time to
# do harm before the check; one that must change the entry is waited for.
shown=$RED
for row in "key a:$GREEN" "key Left:$GREEN" "click 1:$BLUE" "key F5:$BLUE" "key space:$RED" "key Return:$GREEN"; do
    input=${row%%:*} colour=${row#*:}
    xdotool $input
    if [ "$colour" = "$shown" ]; then
        sleep 0.8
        expect_steady 512 384 "$colour" "after $input"
    else
        wait_screen 20 "512 384 $colour after-$input"
    fi
    shown=$colour
done
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# A delay of 1.5 s steps through the list and wraps (Loop 1 by default). "Not yet" is judged
# only when the read provably came within 1.1 s of the step: the timer starts once the entry
# is drawn, which is no earlier than the last read that did not see it.
settings "Delay=1500"
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 20
wait_pixel_timed 512 384 "$GREEN" 20
step_from=$MISS_US
sleep 0.7
expect_pixel_before "$step_from" 1100 512 384 "$GREEN" "the delay not yet over 1.1 s after the step"
wait_pixel 512 384 "$BLUE" 20
wait_pixel 512 384 "$RED" 20
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# Loop 0: the step past the last entry ends the show; so does the step back past the first.
settings "Delay=0" "Loop=0"
for keys in "a a a" "Left"; do
    start_viewer "$folder"
    wait_viewer
    wait_pixel 512 384 "$RED" 20
    if [ "$keys" = Left ]; then
        reveal_bar
        xdotool mousemove "$(button_x 0)" 12 click 1
    else xdotool key $keys; fi
    expect_exit "$VIEWER_PID" 0 30
done
e2e_pass
