#!/usr/bin/env bash
# A second start ends at once and leaves the first alone; a killed viewer blocks nothing.
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_folder pics)
picture "$folder/a.gif" 200 100 red
settings "Delay=0"
start_viewer "$folder"
first=$VIEWER_PID
wait_window "Ombrix 1.0" >/dev/null

"$OMBRIX_BIN" "$folder" &
second=$!
expect_exit "$second" 0 5
expect_running "$first" "the second start disturbed the first"

kill -9 "$first"
wait "$first" 2>/dev/null || true
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
expect_running "$VIEWER_PID" "a killed viewer's lock blocked the next start"
e2e_pass
