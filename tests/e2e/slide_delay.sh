#!/usr/bin/env bash
# A stored Delay holds a picture that long, then advances; 0 never advances. The margins
# allow for a loaded machine noticing the first picture late.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 GREEN=00ff00
folder=$(new_folder pics)
picture "$folder/1.bmp" 300 200 red
picture "$folder/2.bmp" 300 200 lime

settings "Delay=3000"
started=$(now_us)
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
sleep 1
# The slide's timer starts after the viewer does, so a read within the delay of the start
# must still find the first picture.
expect_pixel_before "$started" 2900 512 384 "$RED" "advanced before the delay ran out"
wait_pixel 512 384 "$GREEN" 6
xdotool key Escape
expect_exit "$VIEWER_PID" 0

settings "Delay=0"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
sleep 2.5
expect_pixel 512 384 "$RED" "Delay 0 never advances"
e2e_pass
