#!/usr/bin/env bash
# Movies of each kind play centred at the size the fitting table gives, with sound (through a
# null device under Wine), and the show moves on at their end; over a movie the bar shows and
# a click does nothing; a file that plays neither picture nor sound ends the show with a report
# naming it by the platform's path. (tests/e2e/movie_bar_and_sound.sh has the Linux-only
# cases.)
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

BLACK=000000 RED=ff0000 BLUE=0000ff GREEN=00ff00 YELLOW=ffff00
folder=$(new_folder mixed)
movie "$folder/1.avi" 320 240 blue 5 mpeg4
movie "$folder/2.mpg" 160 120 lime 5
# A clip with sound: it plays only when the sound has a device to go to.
ffmpeg -loglevel error -y -f lavfi -i "color=c=yellow:s=240x180:d=5:r=25" -f lavfi -i sine=frequency=440:duration=5 \
    -c:v mpeg2video -q:v 2 -c:a mp2 -shortest "$folder/3.mpeg"
picture "$folder/4.bmp" 100 100 red
# Long enough for the picture's checks on a loaded machine; movies step at their end.
settings "Delay=5000" "SmallAction=0"
start_viewer "$folder"
wait_viewer

# Each entry is waited for as a whole: its rectangle on two screenshots in a row; after the
# picture's delay the list wraps to the first movie.
wait_rect 352 264 320 240 "$BLUE" "$BLACK" 30
wait_rect 432 324 160 120 "$GREEN" "$BLACK" 30
wait_rect 392 294 240 180 "$YELLOW" "$BLACK" 30
wait_rect 462 334 100 100 "$RED" "$BLACK" 30
wait_rect 352 264 320 240 "$BLUE" "$BLACK" 30
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# Aspect fit enlarges a movie that fits the screen. Over it, pointer movement shows the bar
# and its name label (ShowFileName) above the movie, a click does nothing, and keys still
# reach the show afterwards.
wide=$(new_folder wide)
movie "$wide/clip.mpeg" 320 240 blue 30 mpeg2video
picture "$wide/next.bmp" 100 100 red
settings "SmallAction=2" "ShowFileName=1"
start_viewer "$wide"
wait_viewer
wait_rect 0 0 1024 768 "$BLUE" "$BLACK" 30
wait_beside_bar 30 "$((BAR_X - 3)) 10 ffffff position-label"
xdotool click 1
sleep 0.5
expect_pixel 512 384 "$BLUE" "a click on the movie stepped the show"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# "Screen size" stretches a movie to the whole screen, whatever its shape.
narrow=$(new_folder narrow)
movie "$narrow/clip.mpeg" 320 120 blue 30 mpeg2video
settings "SmallAction=1"
start_viewer "$narrow"
wait_viewer
wait_rect 0 0 1024 768 "$BLUE" "$BLACK" 30
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# A file that plays neither picture nor sound ends the show with a report naming it.
settings "Delay=1000"
for name in noise.avi words.mpg; do
    broken=$(new_folder "broken-$name")
    case $name in
        noise.avi) seeded_noise "$broken/$name" 20000 ;;
        words.mpg) printf '1\n00:00:00,000 --> 00:00:02,000\nsubtitles only\n' >"$broken/$name" ;;
    esac
    start_viewer "$broken"
    answer_box "$VIEWER_PID" 2
    # Named by the platform's path: on Windows the folder's own backslash before the name.
    grep -qF "Error 482: Cannot play movie: $(viewer_path "$broken" "$name") (" "$E2E_TMP/viewer.err" ||
        fail "$name: stderr: $(viewer_stderr)"
done
e2e_pass
