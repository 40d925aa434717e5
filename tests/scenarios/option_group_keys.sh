#!/usr/bin/env bash
# The options dialog's option group on the keyboard, as a standard radio group: Tab from the
# first control enters it on the selected option, and an arrow moves and selects together.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

folder=$(new_folder pics)
picture "$folder/1.bmp" 300 200 red
settings "Delay=0"
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 ff0000 20

# options_keys KEY...: the options dialog from the bar, and KEYS pressed in it.
options_keys() {
    local dialog
    reveal_bar
    xdotool mousemove "$(button_x 3)" 12 click 1
    dialog=$(wait_window "Ombrix Options" 30)
    dialog_keys "$dialog" "$@"
}
# expect_small_action TEXT: the stored SmallAction once the dialog has closed.
expect_small_action() {
    local deadline=$((SECONDS + 20))
    wait_gone "Ombrix Options" 30
    until [ "$(stored SmallAction)" = "$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "SmallAction is $(stored SmallAction), expected $1"
        sleep 0.2
    done
}

# The option group on the keyboard, reached by Tab from the first control (shrink, loop, the
# group): Tab enters it on the selected option, and an arrow moves and selects together (from
# "Leave alone" whatever the selection, Up would select another option). case: the stored
# SmallAction, the arrow, the SmallAction then saved by Enter.
for row in 0:Down:1 1:Up:0 2:Up:1; do
    IFS=: read -r stored arrow saved <<<"$row"
    settings "Delay=0" "SmallAction=$stored"
    options_keys Tab Tab "$arrow" Return
    expect_small_action "$saved"
done
expect_running "$VIEWER_PID"

xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
