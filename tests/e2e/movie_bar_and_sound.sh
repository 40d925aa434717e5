#!/usr/bin/env bash
# Over a movie the bar stays hidden until the pointer moves; sound without a picture plays to
# its end over the background, then the show steps on. Linux only: under Wine the bar shows by
# itself as a movie starts, and a sound-only MPEG ends the viewer with a fault.
source "$(dirname "$0")/driver.sh"
e2e_begin

BLACK=000000 RED=ff0000 BLUE=0000ff
wide=$(new_folder wide)
movie "$wide/clip.mpeg" 320 240 blue 30 mpeg2video
settings "SmallAction=2"
start_viewer "$wide"
wait_viewer
wait_rect 0 0 1024 768 "$BLUE" "$BLACK" 30
expect_pixel $((BAR_X + 2)) 22 "$BLUE" "the bar before any movement"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

sound=$(new_folder sound)
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=8 -c:a mp2 "$sound/1.mpg"
[ "$(ffprobe -v error -show_entries stream=codec_type:format=format_name -of csv=p=0 "$sound/1.mpg" | sort | tr '\n' ' ')" = "audio mpeg " ] ||
    fail "the fixture is not an MPEG program stream holding only sound"
picture "$sound/2.bmp" 100 100 red
settings "Delay=1000" "SmallAction=0" "BackColor=16711680"
start_viewer "$sound"
wait_viewer
sleep 1.5
expect_running "$VIEWER_PID" "the sound-only movie ended the show"
expect_pixel 512 384 "$BLUE" "the background while the sound plays"
wait_pixel 512 384 "$RED" 20
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
