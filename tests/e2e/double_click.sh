#!/usr/bin/env bash
# A double-click steps one entry, on the window's background and on the picture alike: its
# first click steps, its second half does nothing. Clicks further apart each step.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff
folder=$(new_folder pics)
picture "$folder/a.bmp" 300 200 red
picture "$folder/b.bmp" 300 200 lime
picture "$folder/c.bmp" 300 200 blue
settings "Delay=0" "Loop=1"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"

# case: where the pointer double-clicks (pixels), the entry after it
cases=(
    "20 20 $GREEN background"
    "512 384 $BLUE picture"
    "20 700 $RED background"
)
for row in "${cases[@]}"; do
    read -r x y after what <<<"$row"
    xdotool mousemove "$x" "$y"
    sleep 0.5
    xdotool click --repeat 2 --delay 80 1
    wait_pixel 512 384 "$after"
    sleep 1
    expect_pixel 512 384 "$after" "a double-click on the $what steps once"
done

# Two clicks a second apart are two clicks.
xdotool mousemove 512 384 click 1
wait_pixel 512 384 "$GREEN"
sleep 1
xdotool click 1
wait_pixel 512 384 "$BLUE"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
e2e_pass
