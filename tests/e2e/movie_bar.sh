#!/usr/bin/env bash
# Over a movie the bar stays hidden until the pointer moves. Linux only: under Wine the bar
# shows by itself as a movie starts.
source "$(dirname "$0")/driver.sh"
e2e_begin

BLACK=000000 BLUE=0000ff
wide=$(new_folder wide)
movie "$wide/clip.mpeg" 320 240 blue 30 mpeg2video
settings "SmallAction=2"
start_viewer "$wide"
wait_viewer
wait_rect 0 0 1024 768 "$BLUE" "$BLACK" 30
expect_pixel $((BAR_X + 2)) 22 "$BLUE" "the bar before any movement"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
