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
BAR_X=$((SCREEN_W - 121))
button_x() { echo $((BAR_X + 24 * $1 + 12)); }
bar_colour=$(pixel $((BAR_X + 2)) 22)
[ "$bar_colour" = "$BLACK" ] || fail "bar visible before any movement"

xdotool mousemove 300 500; sleep 0.2; xdotool mousemove 340 520
wait_pixel $((BAR_X + 2)) 22 ffffff 3
expect_pixel $((BAR_X - 3)) 10 ffffff "the position label beside the bar"
expect_pixel $((BAR_X - 400)) 10 "$BLACK" "left of the position label"

# Pause: one click pauses, the show stays put; a second click resumes.
xdotool mousemove "$(button_x 1)" 12 click 1
paused_on=$(pixel 512 384)
sleep 2.2
expect_pixel 512 384 "$paused_on" "the show advanced while paused"
xdotool click 1
wait_pixel 512 384 "$(case $paused_on in ff0000) echo $GREEN;; 00ff00) echo $BLUE;; *) echo $RED;; esac)" 3

# Prev and Next by mouse, paused so that the timer does not interfere.
xdotool click 1
now=$(pixel 512 384)
xdotool mousemove "$(button_x 2)" 12 click 1
sleep 0.4; after_next=$(pixel 512 384)
[ "$after_next" != "$now" ] || fail ">> did not advance"
xdotool mousemove "$(button_x 0)" 12 click 1
wait_pixel 512 384 "$now" 3

# The bar hides 1.5 s after the last movement.
xdotool mousemove 600 600
sleep 1.0
expect_pixel $((BAR_X + 2)) 22 ffffff "the bar hid too early"
sleep 1.2
expect_pixel $((BAR_X + 2)) 22 "$BLACK" "the bar did not hide"
expect_pixel $((BAR_X - 3)) 10 "$BLACK" "the position label did not hide"

# Options from the bar, confirmed with Enter, writes all five keys.
xdotool mousemove 300 300; sleep 0.2; xdotool mousemove 340 340
wait_pixel $((BAR_X + 2)) 22 ffffff 3
xdotool mousemove "$(button_x 3)" 12 click 1
dialog=$(wait_window "Ombrix Options")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do grep -q BackColor "$(settings_file)" && break; sleep 0.1; done
expected=$'[Settings]\nDelay=1000\nShrinkLarge=1\nLoop=1\nSmallAction=0\nBackColor=0'
[ "$(cat "$(settings_file)")" = "$expected" ] || fail "settings after OK: $(cat "$(settings_file)")"
expect_running "$VIEWER_PID"

# Exit by the bar.
xdotool mousemove 300 300; sleep 0.2; xdotool mousemove 340 340
wait_pixel $((BAR_X + 2)) 22 ffffff 3
xdotool mousemove "$(button_x 4)" 12 click 1
expect_exit "$VIEWER_PID" 0
e2e_pass
