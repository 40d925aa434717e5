#!/usr/bin/env bash
# A GIF's transparent pixels show the stored background colour, not black: a picture whose
# left half is red and right half transparent, at its own size in the middle of the screen.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

RED=ff0000 BLUE=0000ff
folder=$(new_folder transparent)
convert -size 200x200 xc:red -size 200x200 xc:none +append "$folder/half.gif"
settings "BackColor=16711680" "SmallAction=0" "Delay=0"
start_viewer "$folder"
wait_viewer
# The picture spans 312..711 across and 284..483 down on the 1024 x 768 screen.
wait_screen 30 "412 384 $RED red-half" "612 384 $BLUE transparent-half" "100 100 $BLUE background"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
