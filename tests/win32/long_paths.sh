#!/usr/bin/env bash
# A folder nested past the 260 characters of an ordinary Windows path: its pictures and movies
# are listed and also open, a picture, a movie, then a damaged picture reported by its path.
source "$(dirname "$0")/driver.sh"
e2e_begin

RED=ff0000 GREEN=00ff00 BLACK=000000
folder=$(new_folder "$(printf 'a%.0s' {1..120})/$(printf 'b%.0s' {1..120})")
[ ${#folder} -gt 260 ] || fail "the folder's path is only ${#folder} characters"
picture "$folder/1.bmp" 300 200 red
movie "$folder/2.mpg" 160 120 lime 30
seeded_noise "$folder/3.jpg" 5000
settings "Delay=0" "SmallAction=0"
start_viewer "$folder"
wait_viewer
wait_rect 362 284 300 200 "$RED" "$BLACK" 30
xdotool key a
wait_rect 432 324 160 120 "$GREEN" "$BLACK" 30
xdotool key a
answer_box "$VIEWER_PID" 2
grep -qF "Error 481: Invalid picture: $(viewer_path "$folder" 3.jpg) (" "$E2E_TMP/viewer.err" ||
    fail "the damaged picture: stderr: $(viewer_stderr)"
e2e_pass
