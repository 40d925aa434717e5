#!/usr/bin/env bash
# Movies play centred at the size the fitting table gives and the show moves on at their end;
# a movie that cannot be played ends the show with a report instead of stalling it.
source "$(dirname "$0")/lib.sh"
e2e_begin

BLACK=000000 RED=ff0000 BLUE=0000ff GREEN=00ff00
folder=$(new_folder mixed)
movie "$folder/1.avi" 320 240 blue 5 mpeg4
movie "$folder/2.mpg" 160 120 lime 5
picture "$folder/3.bmp" 100 100 red
# Long enough for the picture's checks below on a loaded machine; movies step at their end.
settings "Delay=5000" "SmallAction=0"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null

wait_pixel 512 384 "$BLUE"
wait_rect 352 264 320 240 "$BLUE" "$BLACK"
wait_pixel 512 384 "$GREEN" 15
wait_rect 432 324 160 120 "$GREEN" "$BLACK"
wait_pixel 512 384 "$RED" 15
wait_rect 462 334 100 100 "$RED" "$BLACK"
wait_pixel 512 384 "$BLUE" 15   # the delay runs out after the picture and the list wraps
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# Aspect fit enlarges a movie that fits the screen. Over it, pointer movement shows the bar
# above the movie, a click does nothing, and keys still reach the show afterwards.
wide=$(new_folder wide)
movie "$wide/clip.mpeg" 320 240 blue 30 mpeg2video
picture "$wide/next.bmp" 100 100 red
settings "SmallAction=2"
start_viewer "$wide"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$BLUE"
wait_rect 0 0 1024 768 "$BLUE" "$BLACK"
expect_pixel $((BAR_X + 2)) 22 "$BLUE" "the bar before any movement"
wait_beside_bar 20 "$((BAR_X - 3)) 10 ffffff position-label"
xdotool click 1
sleep 0.5
expect_pixel 512 384 "$BLUE" "a click on the movie stepped the show"
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# Sound without a picture plays to its end over the background, then the show steps on.
sound=$(new_folder sound)
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=8 -c:a mp2 "$sound/1.mpg"
[ "$(ffprobe -v error -show_entries stream=codec_type:format=format_name -of csv=p=0 "$sound/1.mpg" | sort | tr '\n' ' ')" = "audio mpeg " ] ||
    fail "the fixture is not an MPEG program stream holding only sound"
picture "$sound/2.bmp" 100 100 red
settings "Delay=1000" "SmallAction=0" "BackColor=16711680"
start_viewer "$sound"
wait_window "Ombrix 1.0" >/dev/null
sleep 1.5
expect_running "$VIEWER_PID" "the sound-only movie ended the show"
expect_pixel 512 384 "$BLUE" "the background while the sound plays"
wait_pixel 512 384 "$RED" 20
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# A file that plays neither picture nor sound ends the show with a report naming it.
settings "Delay=1000"
for name in noise.avi words.mpg; do
    broken=$(new_folder "broken-$name")
    case $name in
        noise.avi) head -c 20000 /dev/urandom >"$broken/$name" ;;
        words.mpg) printf '1\n00:00:00,000 --> 00:00:02,000\nsubtitles only\n' >"$broken/$name" ;;
    esac
    start_viewer "$broken"
    box=$(wait_window "Ombrix" 20)
    key_to "$box" Return
    expect_exit "$VIEWER_PID" 2
    viewer_stderr | grep -q "Error 482: Cannot play movie: $broken/$name" || fail "$name: stderr: $(viewer_stderr)"
done
e2e_pass
