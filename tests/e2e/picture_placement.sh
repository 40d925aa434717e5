#!/usr/bin/env bash
# The first picture lands where the fitting table puts it, on the stored background colour.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 BLUE=0000ff
# case: picture size, ShrinkLarge, SmallAction, expected left top width height (pixels, 1024x768 screen)
cases=(
    "640x480 1 0 192 144 640 480"
    "800x400 1 2 0 128 1024 512"
    "800x400 1 1 0 0 1024 768"
    "1600x600 1 0 0 192 1024 384"
    "1600x600 0 2 -288 84 1600 600"
    "1024x600 1 2 0 84 1024 600"
)
for row in "${cases[@]}"; do
    read -r size shrink small left top width height <<<"$row"
    folder=$(new_folder "case-$size-$shrink-$small")
    picture "$folder/only.bmp" "${size%x*}" "${size#*x}" red
    settings "BackColor=16711680" "ShrinkLarge=$shrink" "SmallAction=$small" "Delay=0"
    start_viewer "$folder"
    wait_window "Ombrix 1.0" >/dev/null
    wait_pixel $((SCREEN_W / 2)) $((SCREEN_H / 2)) "$RED"
    # Clip the rectangle to the screen for the corner checks.
    l=$left t=$top r=$((left + width)) b=$((top + height))
    [ $l -lt 0 ] && l=0; [ $t -lt 0 ] && t=0
    [ $r -gt $SCREEN_W ] && r=$SCREEN_W; [ $b -gt $SCREEN_H ] && b=$SCREEN_H
    wait_rect "$l" "$t" $((r - l)) $((b - t)) "$RED" "$BLUE"
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0
done
e2e_pass
