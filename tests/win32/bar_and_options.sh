#!/usr/bin/env bash
# Mouse movement shows the bar in the top-right corner with the entry's name and position
# beside it, and both hide 1.5 s after the last move; its buttons work by mouse; the options
# dialog opened from it writes the five values to the registry, by its access keys and tab
# order; the colour dialog cancelled turns the swatch black.
source "$(dirname "$0")/lib.sh"
w32_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff BLACK=000000 WHITE=ffffff
folder=$(new_folder pics)
picture "$folder/1.bmp" 300 200 red
picture "$folder/2.bmp" 300 200 lime
picture "$folder/3.bmp" 300 200 blue
settings "Delay=1000"
start_viewer "$(winpath "$folder")"
wait_viewer
wait_pixel 512 384 "$RED"

# The bar is 121 x 25 pixels at 15 twips per pixel; its buttons sit on a 24-pixel pitch.
BAR_X=$((SCREEN_W - 121))
button_x() { echo $((BAR_X + 24 * $1 + 12)); }
reveal() { xdotool mousemove 300 500; sleep 0.2; xdotool mousemove 340 520; wait_pixel $((BAR_X + 2)) 22 "$WHITE" 3; }
expect_pixel $((BAR_X + 2)) 22 "$BLACK" "bar visible before any movement"

reveal
expect_pixel $((BAR_X - 3)) 10 "$WHITE" "the position label beside the bar"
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
sleep 0.5; after_next=$(pixel 512 384)
[ "$after_next" != "$now" ] || fail ">> did not advance"
xdotool mousemove "$(button_x 0)" 12 click 1
wait_pixel 512 384 "$now" 3

# The bar hides 1.5 s after the last movement.
xdotool mousemove 600 600
sleep 0.9
expect_pixel $((BAR_X + 2)) 22 "$WHITE" "the bar hid too early"
sleep 1.3
expect_pixel $((BAR_X + 2)) 22 "$BLACK" "the bar did not hide"
expect_pixel $((BAR_X - 3)) 10 "$BLACK" "the position label did not hide"

# open_options: the options dialog from the bar, with the keyboard focus.
open_options() {
    reveal
    xdotool mousemove "$(button_x 3)" 12 click 1
    dialog=$(wait_window "Ombrix Options")
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    sleep 0.3
}
# expect_stored KEY=TEXT...: the registry holds these texts once the dialog has closed.
expect_stored() {
    local pair got
    for _ in $(seq 50); do xdotool search --onlyvisible --name '^Ombrix Options$' >/dev/null 2>&1 || break; sleep 0.1; done
    for pair in "$@"; do
        got=$(stored "${pair%%=*}")
        [ "$got" = "${pair#*=}" ] || fail "${pair%%=*} is $got after the dialog, expected ${pair#*=}"
    done
}

# Enter confirms the values as loaded: all five keys written.
settings "Delay=1000"
open_options
xdotool key Return
expect_stored Delay=1000 ShrinkLarge=1 Loop=1 SmallAction=0 BackColor=0

# Each control by its access key, then OK.
open_options
xdotool key alt+s alt+p alt+x alt+a
xdotool key alt+o
expect_stored ShrinkLarge=0 Loop=0 SmallAction=2 Delay=0 BackColor=0

# Cancel writes nothing.
settings "Delay=5000" "BackColor=255"
open_options
xdotool key alt+s alt+a Escape
expect_stored "ShrinkLarge=(none)" Delay=5000 BackColor=255

# Tab order to the swatch (shrink, loop, the options, cycling, the delay bar, the swatch); the
# colour dialog confirmed unchanged keeps the colour, cancelled makes it black.
open_options
xdotool key Tab Tab Tab Tab Tab space
colours=$(wait_window "Color")
xdotool windowactivate --sync "$colours" 2>/dev/null || true
xdotool key Return
sleep 0.5
xdotool key Return
expect_stored BackColor=255 Delay=5000 SmallAction=0
open_options
xdotool key Tab Tab Tab Tab Tab space
colours=$(wait_window "Color")
xdotool windowactivate --sync "$colours" 2>/dev/null || true
xdotool key Escape
sleep 0.5
xdotool key Return
expect_stored BackColor=0
wait_pixel 5 5 "$BLACK" 3
expect_running "$VIEWER_PID"

# Exit by the bar.
reveal
xdotool mousemove "$(button_x 4)" 12 click 1
expect_exit "$VIEWER_PID" 0
e2e_pass
