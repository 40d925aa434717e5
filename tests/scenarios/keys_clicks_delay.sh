#!/usr/bin/env bash
# Keys and clicks step through the list sorted by lower-cased name: a click (on the window or
# the picture) and any character key advance, keys without a character do nothing, Esc ends; a
# double-click steps once; the slide timer advances by the stored Delay and not at all with
# Delay 0; past the last entry Loop 1 wraps, and Loop 0 ends the show, as does the step back
# past the first.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff
folder=$(new_folder pics)
picture "$folder/B.gif" 200 200 lime
picture "$folder/a.bmp" 200 200 red
picture "$folder/c.JPG" 200 200 blue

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
for row in "key space:$GREEN" "key Return:$BLUE" "key x:$RED" "key Right:$RED" "key F5:$RED" \
    "key Shift_L:$RED" "key Left:$RED" "key BackSpace:$GREEN" "key 7:$BLUE" "key a:$RED" \
    "mousemove 20 20 click 1:$GREEN" "mousemove 512 384 click 1:$BLUE"; do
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

# A double-click steps once, on the window's background and on the picture alike: its first
# click steps, its second half does nothing. case: where the pointer double-clicks (pixels),
# the entry after it.
for row in "20 20 $RED background" "512 384 $GREEN picture" "20 700 $BLUE background"; do
    read -r x y after what <<<"$row"
    xdotool mousemove "$x" "$y"
    sleep 0.5
    xdotool click --repeat 2 --delay 80 1
    wait_screen 20 "512 384 $after after-a-double-click-on-the-$what"
    sleep 1
    expect_steady 512 384 "$after" "a double-click on the $what steps once"
done
# Two clicks a second apart are two clicks.
xdotool mousemove 512 384 click 1
wait_screen 20 "512 384 $RED after-the-first-click"
sleep 1
xdotool click 1
wait_screen 20 "512 384 $GREEN after-the-second-click"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# A stored Delay holds the first picture that long, then advances: the slide's timer starts
# after the viewer does, so a read within the delay of the start must still find it.
settings "Delay=3000"
started=$(now_us)
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 20
sleep 1
expect_pixel_before "$started" 2900 512 384 "$RED" "advanced before the delay ran out"
wait_pixel 512 384 "$GREEN" 20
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
# A key held for a second is one press, not a run of them past the end of the show: the test's
# X server repeats no key, so that a loaded machine holding xdotool back between a press and
# its release adds no step.
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 20
xdotool keydown space sleep 1 keyup space
wait_screen 20 "512 384 $GREEN a-key-held-for-a-second"
sleep 0.8
expect_steady 512 384 "$GREEN" "a key held for a second steps once"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
for keys in "space space" "Left"; do
    start_viewer "$folder"
    wait_viewer
    wait_pixel 512 384 "$RED" 20
    if [ "$keys" = Left ]; then
        reveal_bar
        xdotool mousemove "$(button_x 0)" 12 click 1
    else
        xdotool key $keys
        wait_screen 20 "512 384 $BLUE the-last-entry"
        xdotool key space
    fi
    expect_exit "$VIEWER_PID" 0 30
done
e2e_pass
