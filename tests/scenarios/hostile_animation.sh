#!/usr/bin/env bash
# An animated GIF whose second frame holds 400 Mi pixels of compressed data in 64 x 48 (seconds
# of decoding for 280 KB on disk) plays without holding up the window: Esc pressed while that
# frame decodes ends the viewer within a second. A build that shows only a GIF's first frame
# skips it, saying so.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
if [ -z "$ANIMATES" ]; then
    echo "SKIP: $(basename "$0" .sh): this build shows only the first frame of an animated GIF"
    exit 0
fi
e2e_begin

RED=ff0000
# cpu_ms PID: the processor time PID has used so far, in milliseconds.
cpu_ms() {
    local stat fields
    stat=$(cat "/proc/$1/stat") || fail "process $1 has ended"
    read -r -a fields <<<"${stat##*) }"
    echo $(((fields[11] + fields[12]) * 1000 / $(getconf CLK_TCK)))
}

folder=$(new_folder slow_frame)
solid_gif "$folder/slow.gif" 64 48 64x48:0:0 64x48:1:10:419430400
settings "AllFormats=1" "Delay=0"
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 30
# The first frame is on show: once the viewer has spent a good part of a second's work, the
# second frame is decoding.
shown_cpu=$(cpu_ms "$VIEWER_PID")
deadline=$((SECONDS + 60))
until [ $(($(cpu_ms "$VIEWER_PID") - shown_cpu)) -ge 300 ]; do
    [ $SECONDS -lt $deadline ] || fail "the second frame never began to decode"
    sleep 0.05
done
pressed_us=$(now_us)
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
gone_ms=$((($(now_us) - pressed_us) / 1000))
echo "Esc during the slow frame's decode ended the viewer in $gone_ms ms"
[ "$gone_ms" -lt 1000 ] || fail "Esc took $gone_ms ms: the window waited for the frame's decode"
e2e_pass
