#!/usr/bin/env bash
# On a display scaled to 150 % (LogPixels 144), pictures keep their device pixels, placed by
# the fitting table on the whole screen, while the bar grows with the scale: taller, wider, and
# a click lands on the button drawn under the pointer. Wine only: at QT_SCALE_FACTOR=1.5 the
# Linux build shows a picture that fits at its size in logical pixels.
source "$(dirname "$0")/driver.sh"
e2e_begin
display_scale 150

RED=ff0000 GREEN=00ff00 BLUE=0000ff BLACK=000000 WHITE=ffffff
# The bar at 10 twips per pixel: 1812 twips wide, 372 high, buttons on a 360-twip pitch.
BAR_X=$((SCREEN_W - 181))
kBarHeight=37
kButtonPitch=36

# case: picture, ShrinkLarge, SmallAction, expected left top width height (device pixels)
cases=(
    "640x480.bmp 1 0 192 144 640 480"
    "900x700.bmp 1 0 62 34 900 700"
    "800x400.bmp 1 2 0 128 1024 512"
    "1600x600.bmp 1 0 0 192 1024 384"
)
for row in "${cases[@]}"; do
    read -r file shrink small left top width height <<<"$row"
    size=${file%.*}
    folder=$(new_folder "case-$file-$shrink-$small")
    picture "$folder/$file" "${size%x*}" "${size#*x}" red
    settings "BackColor=16711680" "ShrinkLarge=$shrink" "SmallAction=$small" "Delay=0"
    start_viewer "$folder"
    wait_viewer
    wait_rect "$left" "$top" "$width" "$height" "$RED" "$BLUE" 30
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0 30
done

# The bar, scaled: white well below where an unscaled bar ends (25 pixels), the screen's black
# below it; the next button, where an unscaled bar has its pause button, steps to the next picture.
folder=$(new_folder bar)
picture "$folder/1.bmp" 300 200 red
picture "$folder/2.bmp" 300 200 lime
settings "Delay=0" "BackColor=0"
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 30
wait_beside_bar 30 "$((BAR_X + 4)) $((kBarHeight - 6)) $WHITE bar-low-on-its-left" \
    "$((BAR_X + 4)) $((kBarHeight + 4)) $BLACK below-the-bar"
xdotool mousemove $((BAR_X + 2 * kButtonPitch + kButtonPitch / 2)) $((kBarHeight / 2)) click 1
wait_pixel 512 384 "$GREEN" 20
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
