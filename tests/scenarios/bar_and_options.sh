#!/usr/bin/env bash
# Mouse movement shows the bar in the top-right corner, with the entry's name and position
# beside it when ShowFileName asks for them, and both hide 1.5 s after the last move; without
# the key the bar is the five buttons alone; its buttons work by mouse; the options dialog
# opened from it writes the five values to the stored settings, by its access keys and tab
# order; the colour dialog cancelled keeps the swatch's colour; the Delay bar moves by keys
# (tests/scenarios/option_group_keys.sh has the option group's keys).
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff BLACK=000000 WHITE=ffffff
folder=$(new_folder pics)
picture "$folder/1.bmp" 300 200 red
picture "$folder/2.bmp" 300 200 lime
picture "$folder/3.bmp" 300 200 blue
settings "Delay=1000" "ShowFileName=1"
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 20
# The entry after one of the three colours.
after() { case $1 in "$RED") echo "$GREEN" ;; "$GREEN") echo "$BLUE" ;; *) echo "$RED" ;; esac; }
expect_steady $((BAR_X + 2)) 22 "$BLACK" "bar visible before any movement"

# The label is raised as the buttons are: its bevel's inner shadow, a mid grey (808080 on Linux,
# the system's a6a6a6 under Wine), runs along its bottom.
wait_beside_bar 30 "$((BAR_X - 3)) 10 $WHITE position-label" "$((BAR_X - 3)) 23 939393 label-bevel" \
    "$((BAR_X - 400)) 10 $BLACK left-of-the-label"

# expect_paused: the show stays on one entry for twice the delay; prints that entry. The
# click that paused may reach the viewer just after one more timed step: one change right
# away is that step, and the watch starts again from it.
expect_paused() {
    local colour got restarted=0 until
    colour=$(settled_pixel 512 384 0.05)
    until=$(($(now_us) + 2200000))
    while [ "$(now_us)" -lt "$until" ]; do
        got=$(pixel 512 384 || true)
        if is_hex "$got" && ! near "$got" "$colour"; then
            [ $restarted -eq 0 ] || fail "the show moved from $colour to $got while paused"
            restarted=1
            colour=$(settled_pixel 512 384 0.05)
            until=$(($(now_us) + 2200000))
        fi
        sleep 0.2
    done
    echo "$colour"
}

# Pause: one click pauses, the show stays put; a second click resumes.
xdotool mousemove "$(button_x 1)" 12 click 1
paused_on=$(expect_paused)
reveal_bar
xdotool mousemove "$(button_x 1)" 12 click 1
wait_pixel 512 384 "$(after "$paused_on")" 20

# Prev and Next by mouse, paused so that the timer does not interfere.
reveal_bar
xdotool mousemove "$(button_x 1)" 12 click 1
now=$(expect_paused)
reveal_bar
xdotool mousemove "$(button_x 2)" 12 click 1
wait_pixel 512 384 "$(after "$now")" 20
reveal_bar
xdotool mousemove "$(button_x 0)" 12 click 1
wait_pixel 512 384 "$now" 20

# The bar hides 1.5 s after the last movement. "Still shown" is judged only when the read
# provably ended within 1.45 s of the move (taken before it, so that the measured time is
# never shorter than the real one); a slower read under load proves nothing.
moved=$(now_us)
xdotool mousemove 600 600
sleep 1.0
expect_pixel_before "$moved" 1450 $((BAR_X + 2)) 22 "$WHITE" "the bar still shown 1.45 s after the move"
wait_pixel $((BAR_X + 2)) 22 "$BLACK" 8
echo "the bar hid about $((($(now_us) - moved) / 1000)) ms after the last move"
wait_screen 8 "$((BAR_X - 3)) 10 $BLACK position-label"

# options_keys KEY...: the options dialog from the bar (its window in dialog), and KEYS
# pressed in it.
options_keys() {
    reveal_bar
    xdotool mousemove "$(button_x 3)" 12 click 1
    dialog=$(wait_window "Ombrix Options" 30)
    dialog_keys "$dialog" "$@"
}
# swatch_then KEY: the colour dialog from the options' swatch, reached in tab order (shrink,
# loop, the options, cycling, the delay bar, the swatch) and closed by KEY; then OK by its
# access key in the options dialog, which has the keys again once the colour dialog is gone
# (Enter there would press the swatch, which has the focus, on Linux).
swatch_then() {
    local chooser
    options_keys Tab Tab Tab Tab Tab space
    chooser=$(wait_window "$COLOUR_DIALOG" 30)
    dialog_keys "$chooser" "$1"
    wait_gone "$COLOUR_DIALOG"
    dialog_keys "$dialog" alt+o
}
# expect_stored KEY=TEXT...: the settings hold these texts once the dialog has closed.
expect_stored() {
    local pair got deadline=$((SECONDS + 20)) bad
    wait_gone "Ombrix Options" 30
    while :; do
        bad=""
        for pair in "$@"; do
            got=$(stored "${pair%%=*}")
            [ "$got" = "${pair#*=}" ] || bad+=" ${pair%%=*} is $got, expected ${pair#*=};"
        done
        [ -z "$bad" ] && return 0
        [ $SECONDS -lt $deadline ] || fail "after the dialog:$bad"
        sleep 0.2
    done
}

# Enter confirms the values as loaded: all five keys written, and nothing else (in this order
# where the store keeps one).
settings "Delay=1000"
options_keys Return
expect_stored Delay=1000 ShrinkLarge=1 Loop=1 SmallAction=0 BackColor=0
stored_exactly Delay=1000 ShrinkLarge=1 Loop=1 SmallAction=0 BackColor=0 ||
    fail "the settings after Enter: $(stored_all | tr '\n' ' ')"

# Each control by its access key, then OK.
options_keys alt+s alt+p alt+x alt+a alt+o
expect_stored ShrinkLarge=0 Loop=0 SmallAction=2 Delay=0 BackColor=0

# Cancel writes nothing. The last change is the Delay bar's: a key right after the access key
# of a check box can reach the box while it is still held down, and Qt's box takes Esc then.
settings "Delay=5000" "BackColor=255"
options_keys alt+s alt+d Right Escape
expect_stored "ShrinkLarge=(none)" Delay=5000 BackColor=255

# The colour dialog confirmed unchanged keeps the colour, and cancelled too (it once turned
# the swatch black, and the next OK lost the colour unseen).
swatch_then Return
expect_stored BackColor=255 Delay=5000 SmallAction=0
settings "Delay=5000" "BackColor=65280"
swatch_then Escape
expect_stored BackColor=65280
wait_pixel 5 5 00ff00 20
expect_running "$VIEWER_PID"

# The Delay bar on the keyboard: after its access key, Right and Left move it the way they
# point; Up, Down, PgUp, PgDn, Home and End as scroll bars do. case: key, the Delay then
# saved, starting from 10 seconds.
for row in Right:11000 Left:9000 Up:9000 Down:11000 Prior:5000 Next:15000 Home:1000 End:30000; do
    settings "Delay=10000"
    options_keys alt+d "${row%%:*}" Return
    expect_stored "Delay=${row#*:}"
done
expect_running "$VIEWER_PID"

# Without ShowFileName the bar is the five buttons alone: the next entry has no label beside it.
settings "Delay=0"
xdotool key a
wait_beside_bar 30 "$((BAR_X - 3)) 10 $BLACK no-name-label" "$((BAR_X + 2)) 10 $WHITE bar"

# Exit by the bar.
reveal_bar
xdotool mousemove "$(button_x 4)" 12 click 1
expect_exit "$VIEWER_PID" 0 30
e2e_pass
