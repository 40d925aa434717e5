#!/usr/bin/env bash
# Under a Wayland compositor with a panel (weston, headless) the show covers the whole
# output: a picture or a movie lands where the fitting rules put it on the full screen, and
# the background colour fills everything else, the panel's place included; a movie's end
# steps to the next entry. The window carries the program's app id.
source "$(dirname "$0")/lib.sh"
e2e_begin

source "$(dirname "$0")/weston_lib.sh"
start_weston --backend=headless-backend.so --use-pixman --width="$SCREEN_W" --height="$SCREEN_H"

RED=ff0000 GREEN=00ff00 BLUE=0000ff
# case: kind, size, expected box on the 1024x768 output (ShrinkLarge 1, SmallAction 0)
cases=(
    "picture 300x200 300x200+362+284"
    "picture 2048x1024 1024x512+0+128"
    "movie 320x240 320x240+352+264"
)
for row in "${cases[@]}"; do
    read -r kind size expected <<<"$row"
    folder=$(new_folder "case-$kind-$size")
    case $kind in
        picture) picture "$folder/only.bmp" "${size%x*}" "${size#*x}" red ;;
        movie) movie "$folder/only.mpg" "${size%x*}" "${size#*x}" red 30 ;;
    esac
    settings "BackColor=16711680" "ShrinkLarge=1" "SmallAction=0" "Delay=0"
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-ombrix WAYLAND_DEBUG=client start_viewer "$folder"
    wait_box "$RED" "$expected"
    echo "$kind $size: at $box on the weston output"
    [ "$box" = "$expected" ] || keep_and_fail "$file" "$kind $size: at '$box', expected $expected"
    # Corners and the panel's strip along the top show the background.
    for at in "2 2" "$((SCREEN_W / 2)) 10" "$((SCREEN_W - 3)) 2" "2 $((SCREEN_H - 3))" "$((SCREEN_W - 3)) $((SCREEN_H - 3))"; do
        read -r x y <<<"$at"
        got=$(file_pixel "$file" "$x" "$y")
        near "$got" "$BLUE" || keep_and_fail "$file" "$size: pixel ($x,$y) is $got, expected the background $BLUE"
    done
    # The compositor knows the program by its desktop file name.
    grep -q 'set_app_id("org.ombrix.Ombrix")' "$E2E_TMP/viewer.err" || fail "$size: no app id was set"
    expect_running "$VIEWER_PID"
    kill "$VIEWER_PID"; wait "$VIEWER_PID" 2>/dev/null || true; VIEWER_PID=""
done

# A movie's end steps to the next entry, as the timer would, with no delay set.
folder=$(new_folder movie-end)
movie "$folder/1.mpg" 320 240 red 5
picture "$folder/2.bmp" 300 200 lime
settings "BackColor=16711680" "ShrinkLarge=1" "SmallAction=0" "Delay=0"
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-ombrix start_viewer "$folder"
wait_box "$RED" "320x240+352+264"
[ "$box" = "320x240+352+264" ] || keep_and_fail "$file" "the movie: at '$box', expected 320x240+352+264"
wait_box "$GREEN" "300x200+362+284"
[ "$box" = "300x200+362+284" ] || keep_and_fail "$file" "after the movie's end: the next picture at '$box', expected 300x200+362+284"
expect_running "$VIEWER_PID"
e2e_pass
