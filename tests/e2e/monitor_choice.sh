#!/usr/bin/env bash
# The Monitor key on two monitors (weston with two outputs side by side, 640 x 480 each, the
# first the primary): absent or 0 the show takes the primary one as always, 1 and 2 that
# one, a monitor that is not there the primary one; the picture is placed and fitted on the
# chosen monitor alone.
source "$(dirname "$0")/lib.sh"
e2e_begin
source "$(dirname "$0")/weston_lib.sh"
start_weston --backend=x11-backend.so --use-pixman --output-count=2 --width=640 --height=480

RED=ff0000 BLUE=0000ff
folder=$(new_folder two)
picture "$folder/1.bmp" 1000 500 red
# case: the Monitor setting (none: absent), the picture's box in the two outputs' space: fitted
# to 640 x 320 and centred on its output (ShrinkLarge 1).
cases=(
    "none 640x320+0+80"
    "0 640x320+0+80"
    "1 640x320+0+80"
    "2 640x320+640+80"
    "3 640x320+0+80"
)
for row in "${cases[@]}"; do
    read -r monitor expected <<<"$row"
    keys=("BackColor=16711680" "ShrinkLarge=1" "Delay=0")
    [ "$monitor" = none ] || keys+=("Monitor=$monitor")
    settings "${keys[@]}"
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$WESTON_SOCKET start_viewer "$folder"
    wait_box "$RED" "$expected"
    echo "Monitor=$monitor: at $box"
    [ "$box" = "$expected" ] || keep_and_fail "$file" "Monitor=$monitor: at '$box', expected $expected"
    # The chosen output's background is the show's; the other keeps the compositor's own.
    chosen_x=${expected#*+}; chosen_x=${chosen_x%%+*}
    other_x=$(( chosen_x == 0 ? 960 : 320 ))
    got=$(file_pixel "$file" "$(( chosen_x == 0 ? 320 : 960 ))" 20)
    near "$got" "$BLUE" || keep_and_fail "$file" "Monitor=$monitor: the chosen output shows $got, not the background"
    got=$(file_pixel "$file" "$other_x" 20)
    near "$got" "$BLUE" && keep_and_fail "$file" "Monitor=$monitor: both outputs show the background"
    expect_running "$VIEWER_PID"
    kill "$VIEWER_PID"; wait "$VIEWER_PID" 2>/dev/null || true; VIEWER_PID=""
done
e2e_pass
