#!/usr/bin/env bash
# AllFormats lists only what this build can show: PNG and TIFF through WIC, while a WebP, for
# which Wine's WIC has no codec, is left out instead of ending the show.
source "$(dirname "$0")/driver.sh"
e2e_begin

RED=ff0000 BLUE=0000ff
folder=$(new_folder formats)
ffmpeg -v error -f lavfi -i color=lime:s=64x48 -frames:v 1 "$folder/a.webp" </dev/null
picture "$folder/b.png" 300 200 red
picture "$folder/c.tif" 300 200 blue
settings "AllFormats=1" "Delay=0"
start_viewer "$folder"
wait_viewer
wait_screen 30 "512 384 $RED the-PNG-first"
xdotool key a
wait_screen 30 "512 384 $BLUE then-the-TIFF"
xdotool key a
wait_screen 30 "512 384 $RED and-round-to-the-PNG"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
if grep -q "Error" "$E2E_TMP/viewer.err"; then fail "stderr: $(viewer_stderr)"; fi
e2e_pass
