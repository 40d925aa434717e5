#!/usr/bin/env bash
# Under an X11 window manager with a panel (openbox and tint2) the show is in the
# full-screen state and covers the panel: the background fills the panel's place and the
# picture is centred on the whole screen.
source "$(dirname "$0")/lib.sh"
e2e_begin

wm_pid="" panel_pid=""
trap 'report_silent_end $?; kill ${panel_pid:+"$panel_pid"} ${wm_pid:+"$wm_pid"} 2>/dev/null; e2e_cleanup' EXIT
openbox >"$E2E_TMP/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
tint2 >"$E2E_TMP/tint2.log" 2>&1 &
panel_pid=$!
panel=""
for _ in $(seq 100); do
    panel=$(xdotool search --onlyvisible --class tint2 2>/dev/null | head -n1 || true)
    [ -n "$panel" ] && break
    sleep 0.1
done
[ -n "$panel" ] || fail "tint2 did not show its panel"
eval "$(xdotool getwindowgeometry --shell "$panel")"
echo "panel at ${WIDTH}x${HEIGHT}+${X}+${Y}"
panel_x=$((X + WIDTH / 2)) panel_y=$((Y + HEIGHT / 2))
panel_colour=$(settled_pixel "$panel_x" "$panel_y" 0.5)

RED=ff0000 BLUE=0000ff
near "$panel_colour" "$BLUE" && fail "the panel is already the background colour"
folder=$(new_folder pics)
picture "$folder/only.bmp" 300 200 red
settings "BackColor=16711680" "ShrinkLarge=1" "SmallAction=0" "Delay=0"
start_viewer "$folder"
window=$(wait_window "Ombrix 1.0")
wait_pixel $((SCREEN_W / 2)) $((SCREEN_H / 2)) "$RED"
wait_pixel "$panel_x" "$panel_y" "$BLUE"
wait_rect 362 284 300 200 "$RED" "$BLUE"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
    fail "the window manager was not asked for full screen: $(xprop -id "$window" _NET_WM_STATE)"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
e2e_pass
