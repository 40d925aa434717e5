#!/usr/bin/env bash
# A movie of sound alone plays to its end over the background, then the show steps on.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

RED=ff0000 BLUE=0000ff
sound=$(new_folder sound)
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=8 -c:a mp2 "$sound/1.mpg" </dev/null
[ "$(ffprobe -v error -show_entries stream=codec_type:format=format_name -of csv=p=0 "$sound/1.mpg" | sort | tr '\n' ' ')" = "audio mpeg " ] ||
    fail "the fixture is not an MPEG program stream holding only sound"
picture "$sound/2.bmp" 100 100 red
settings "Delay=1000" "SmallAction=0" "BackColor=16711680"
start_viewer "$sound"
wait_viewer
wait_screen 30 "512 384 $BLUE the-background-while-the-sound-plays"
expect_running "$VIEWER_PID" "the sound-only movie ended the show"
wait_pixel 512 384 "$RED" 30
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
