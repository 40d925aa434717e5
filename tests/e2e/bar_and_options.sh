#!/usr/bin/env bash
# Mouse movement shows the bar in the top-right corner, with the file's name and position
# beside it, and both hide 1.5 s after the last move; its buttons work by mouse; the
# options dialog opened from it writes the settings.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff BLACK=000000
folder=$(new_folder pics)
picture "$folder/1.bmp" 300 200 red
picture "$folder/2.bmp" 300 200 lime
picture "$folder/3.bmp" 300 200 blue
settings "Delay=1000"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"

# The bar is 121 x 25 pixels at 15 twips per pixel; its buttons sit on a 24-pixel pitch.
bar_colour=$(pixel $((BAR_X + 2)) 22)
[ "$bar_colour" = "$BLACK" ] || fail "bar visible before any movement"

wait_beside_bar 20 "$((BAR_X - 3)) 10 ffffff position-label" "$((BAR_X - 400)) 10 $BLACK left-of-the-label"

# Pause: one click pauses, the show stays put; a second click resumes.
xdotool mousemove "$(button_x 1)" 12 click 1
paused_on=$(settled_pixel 512 384 1.2)
sleep 2.2
expect_pixel 512 384 "$paused_on" "the show advanced while paused"
xdotool click 1
wait_pixel 512 384 "$(case $paused_on in ff0000) echo $GREEN;; 00ff00) echo $BLUE;; *) echo $RED;; esac)" 3

# Prev and Next by mouse, paused so that the timer does not interfere.
xdotool click 1
now=$(settled_pixel 512 384 1.2)
xdotool mousemove "$(button_x 2)" 12 click 1
wait_pixel_not 512 384 "$now" 5 >/dev/null
xdotool mousemove "$(button_x 0)" 12 click 1
wait_pixel 512 384 "$now" 3

# The bar hides 1.5 s after the last movement.
# Taken before the move, so that the measured time is never shorter than the real one.
moved=$(now_us)
xdotool mousemove 600 600
sleep 1.0
expect_pixel_before "$moved" 1450 $((BAR_X + 2)) 22 ffffff "the bar hid too early"
wait_pixel $((BAR_X + 2)) 22 "$BLACK" 10
wait_pixel $((BAR_X - 3)) 10 "$BLACK" 10

# Options from the bar, confirmed with Enter, writes all five keys.
reveal_bar
xdotool mousemove "$(button_x 3)" 12 click 1
dialog=$(wait_window "Ombrix Options")
key_to "$dialog" Return
wait_file_holds "$(settings_file)" BackColor
expected=$'[Settings]\nDelay=1000\nShrinkLarge=1\nLoop=1\nSmallAction=0\nBackColor=0'
[ "$(cat "$(settings_file)")" = "$expected" ] || fail "settings after OK: $(cat "$(settings_file)")"
expect_running "$VIEWER_PID"

# Exit by the bar.
reveal_bar
xdotool mousemove "$(button_x 4)" 12 click 1
expect_exit "$VIEWER_PID" 0
e2e_pass
