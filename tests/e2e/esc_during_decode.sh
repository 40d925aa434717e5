#!/usr/bin/env bash
# Esc and a step answer while a picture decodes: the window is up over a decode of seconds (a
# header claiming 60000 x 60000 pixels, read at the decoder's smallest scale), and Esc pressed
# then ends the viewer at once, well before the picture could have been shown; a key pressed
# then shows the next entry as soon, instead of waiting for the first picture's decode (the one
# started before the window, whose picture the window learns only at its end). Linux only: the
# Windows build refuses a baseline JPEG of that size before decoding it.
source "$(dirname "$0")/driver.sh"
e2e_begin

BLUE=0000ff LIME=00ff00
folder=$(new_folder slow)
huge_jpeg "$folder/huge.jpg" none
settings "BackColor=16711680" "Delay=0"

# How long the picture takes from the window's first paint, so that the Esc run below is
# judged against this machine's pace at this moment.
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$BLUE" 30
up_us=$(now_us)
# The file holds only a corner's data: the rest decodes grey.
wait_pixel_not 512 384 "$BLUE" 60
shown_ms=$((($(now_us) - up_us) / 1000))
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$BLUE" 30
pressed_us=$(now_us)
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
gone_ms=$((($(now_us) - pressed_us) / 1000))
echo "picture after $shown_ms ms of window; Esc ended the viewer in $gone_ms ms"
# A viewer that waited for the decode would end only about when the picture came.
[ "$gone_ms" -lt $((shown_ms / 2)) ] ||
    fail "Esc took $gone_ms ms, while the picture needs $shown_ms ms: the window waited for the decode"

picture "$folder/next.bmp" 300 200 lime
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$BLUE" 30
pressed_us=$(now_us)
xdotool key space
wait_pixel 512 384 "$LIME" 30
next_ms=$((($(now_us) - pressed_us) / 1000))
echo "a key during the decode showed the next entry in $next_ms ms"
[ "$next_ms" -lt $((shown_ms / 2)) ] ||
    fail "the next entry took $next_ms ms, while the picture needs $shown_ms ms: the step waited for the decode"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
