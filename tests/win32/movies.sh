#!/usr/bin/env bash
# Movies of each kind play centred at the size the fitting table gives, with sound through a
# null device, and the show moves on at their end; a file that does not play ends the show
# with a report.
source "$(dirname "$0")/lib.sh"
w32_begin

BLACK=000000 RED=ff0000 BLUE=0000ff GREEN=00ff00
folder=$(new_folder mixed)
movie "$folder/1.avi" 320 240 blue 3 mpeg4
movie "$folder/2.mpg" 160 120 lime 3
# A clip with sound: it plays only when the sound has a device to go to.
ffmpeg -loglevel error -y -f lavfi -i "color=c=yellow:s=240x180:d=3:r=25" -f lavfi -i sine=frequency=440:duration=3 \
    -c:v mpeg2video -q:v 2 -c:a mp2 -shortest "$folder/3.mpeg"
picture "$folder/4.bmp" 100 100 red
settings "Delay=4000" "SmallAction=0"
start_viewer "$(winpath "$folder")"
wait_viewer

# Each entry is waited for as a whole: its rectangle on two screenshots in a row.
wait_rect 352 264 320 240 "$BLUE" "$BLACK" 30
wait_rect 432 324 160 120 "$GREEN" "$BLACK" 30
wait_rect 392 294 240 180 ffff00 "$BLACK" 30
wait_rect 462 334 100 100 "$RED" "$BLACK" 30
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# Aspect fit enlarges a movie that fits the screen.
wide=$(new_folder wide)
movie "$wide/clip.mpeg" 320 240 blue 3 mpeg2video
settings "SmallAction=2"
start_viewer "$(winpath "$wide")"
wait_viewer
wait_rect 0 0 1024 768 "$BLUE" "$BLACK" 30
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# A file that is no movie at all ends the show with a report naming it by its Windows path.
broken=$(new_folder broken)
seeded_noise "$broken/noise.avi" 20000
settings
start_viewer "$(winpath "$broken")"
answer_box "$VIEWER_PID" 2
# The path as Windows writes it: the folder's own backslash before the file's name.
grep -qF "Error 482: Cannot play movie: $(winpath "$broken")\\noise.avi (" "$E2E_TMP/viewer.err" ||
    fail "stderr: $(viewer_stderr)"
e2e_pass
