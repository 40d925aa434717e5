#!/usr/bin/env bash
# The Monitor key on two monitors under Wine: a nested X server with two heads side by side
# (Xephyr, 800 x 600 and 640 x 480, Xinerama without RandR, which Wine reads as two monitors,
# the first the primary). Absent or 0 the show takes the primary one, 2 the second, a monitor
# that is not there the primary one, and the picture is placed on the chosen one alone.
source "${SCENARIO_DRIVER:?run through tests/win32/run.sh}"
e2e_begin

NESTED_PID=""
# The case's own display replaces the run's: Wine's server and desktop move to it and back.
end_nested() {
    wineserver -k >/dev/null 2>&1 </dev/null || true
    timeout 60 wineserver -w >/dev/null 2>&1 </dev/null || true
    [ -n "$NESTED_PID" ] && kill "$NESTED_PID" 2>/dev/null || true
}
trap 'e2e_cleanup; end_nested' EXIT
end_nested
: >"$E2E_TMP/nested"
Xephyr -displayfd 9 -screen 800x600 -screen 640x480 +xinerama -extension RANDR -nolisten tcp -noreset \
    9>"$E2E_TMP/nested" 2>"$E2E_TMP/nested.log" &
NESTED_PID=$!
for _ in $(seq 100); do [ -s "$E2E_TMP/nested" ] && break; sleep 0.05; done
DISPLAY=":$(head -n1 "$E2E_TMP/nested")"
export DISPLAY
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "the nested display did not start: $(tail -n 3 "$E2E_TMP/nested.log")"
wineserver -p >/dev/null 2>&1 </dev/null || true
unset X_PIXEL  # the reader is built for the run's display; ImageMagick reads any

RED=ff0000 BLUE=0000ff
folder=$(new_folder two)
picture "$folder/1.bmp" 300 200 red
# case: the Monitor setting (none: absent), the centre of the chosen monitor, the other's.
cases=(
    "none 400 300 1120 240"
    "2 1120 240 400 300"
    "5 400 300 1120 240"
)
for row in "${cases[@]}"; do
    read -r monitor x y other_x other_y <<<"$row"
    keys=("BackColor=16711680" "SmallAction=0" "Delay=0")
    [ "$monitor" = none ] || keys+=("Monitor=$monitor")
    settings "${keys[@]}"
    start_viewer "$folder"
    wait_viewer
    wait_screen 30 "$x $y $RED the-picture" "$((x - 160)) $y $BLUE beside-it"
    got=$(pixel "$other_x" "$other_y")
    near "$got" "$RED" && fail "Monitor=$monitor: the other monitor shows the picture too"
    near "$got" "$BLUE" && fail "Monitor=$monitor: the window covers the other monitor too"
    # Without a window manager the keys go to the window under the pointer.
    xdotool mousemove "$x" "$y" key Escape
    expect_exit "$VIEWER_PID" 0 30
done
e2e_pass
