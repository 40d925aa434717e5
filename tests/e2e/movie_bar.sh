#!/usr/bin/env bash
# Over a movie the bar stays hidden until the pointer moves; shown, it lies above a movie that
# covers its corner and takes clicks there, and a character key typed with the pointer over
# the movie reaches the show. Linux only: under Wine the bar shows by itself as a movie starts.
source "$(dirname "$0")/driver.sh"
e2e_begin

BLACK=000000 BLUE=0000ff RED=ff0000
wide=$(new_folder wide)
movie "$wide/clip.mpeg" 320 240 blue 30 mpeg2video
picture "$wide/next.bmp" 100 100 red
settings "SmallAction=2" "Delay=0"
start_viewer "$wide"
wait_viewer
wait_rect 0 0 1024 768 "$BLUE" "$BLACK" 30
expect_pixel $((BAR_X + 2)) 22 "$BLUE" "the bar before any movement"

# ">>" on the bar over the movie: the picture after it.
reveal_bar
xdotool mousemove "$(button_x 2)" 12 click 1
wait_rect 128 0 768 768 "$RED" "$BLACK" 30

# A key with the pointer over the movie: the list wraps to the movie, then steps on again.
xdotool mousemove 512 384 key n
wait_rect 0 0 1024 768 "$BLUE" "$BLACK" 30
xdotool mousemove 520 390 key n
wait_rect 128 0 768 768 "$RED" "$BLACK" 30
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
