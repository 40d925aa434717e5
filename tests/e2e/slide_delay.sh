#!/usr/bin/env bash
# A stored Delay of 1000 advances after about a second; 0 never advances.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 GREEN=00ff00
folder=$(new_folder pics)
picture "$folder/1.bmp" 300 200 red
picture "$folder/2.bmp" 300 200 lime

settings "Delay=1000"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
start=$(date +%s%N)
wait_pixel 512 384 "$GREEN" 5
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$elapsed_ms" -ge 700 ] && [ "$elapsed_ms" -le 2500 ] || fail "advanced after $elapsed_ms ms"
xdotool key Escape
expect_exit "$VIEWER_PID" 0

settings "Delay=0"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
sleep 2.5
expect_pixel 512 384 "$RED" "Delay 0 never advances"
e2e_pass
