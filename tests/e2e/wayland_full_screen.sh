#!/usr/bin/env bash
# Under a Wayland compositor with a panel (weston, headless) the show covers the whole
# output: a picture or a movie lands where the fitting rules put it on the full screen, and
# the background colour fills everything else, the panel's place included; a movie's end
# steps to the next entry. The window carries the program's app id.
source "$(dirname "$0")/lib.sh"
e2e_begin

weston_pid=""
trap 'report_silent_end $?; kill ${weston_pid:+"$weston_pid"} 2>/dev/null; e2e_cleanup' EXIT
# Without its fade-in and window animations the compositor's output is final once drawn.
printf '[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n' >"$E2E_TMP/weston.ini"
weston --backend=headless-backend.so --use-pixman --width="$SCREEN_W" --height="$SCREEN_H" \
    --config="$E2E_TMP/weston.ini" --socket=wl-ombrix --idle-time=0 --debug >"$E2E_TMP/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wl-ombrix" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/wl-ombrix" ] || fail "weston did not start: $(tail -n 5 "$E2E_TMP/weston.log")"

# The output as a PNG file, read back by the compositor.
shot() {
    local dir="$E2E_TMP/shot"
    rm -rf "$dir"; mkdir -p "$dir"
    (cd "$dir" && WAYLAND_DISPLAY=wl-ombrix weston-screenshooter >/dev/null 2>&1) || return 1
    ls "$dir"/wayland-screenshot-*.png 2>/dev/null | head -n1
}

# box_of FILE HEX: the bounding box "WxH+X+Y" of the pixels of that colour.
box_of() {
    convert "$1" -fuzz 10% -fill black +opaque "#$2" -fill white -opaque "#$2" \
        -bordercolor black -border 1 -format '%@' info: |
        awk -F'[x+]' '{ printf "%dx%d+%d+%d\n", $1, $2, $3 - 1, $4 - 1 }'
}

file_pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# keep_and_fail FILE MESSAGE: keeps the compositor's screenshot beside the others.
keep_and_fail() {
    [ -n "${E2E_SHOTS:-}" ] && [ -f "$1" ] && cp "$1" "$E2E_SHOTS/wayland_full_screen-weston.png"
    fail "$2"
}

# wait_box HEX EXPECTED: takes screenshots until the box of that colour is EXPECTED in two in
# a row that agree (a first match can still be mid-change), or 20 s pass; leaves the last
# screenshot in $file and its box in $box.
wait_box() {
    local previous="" _
    box="" file=""
    for _ in $(seq 100); do
        file=$(shot) && [ -n "$file" ] && box=$(box_of "$file" "$1")
        if [ -n "$file" ] && [ -n "$previous" ] && [ "$box" = "$2" ] && cmp -s <(convert "$file" rgb:-) "$previous"; then return 0; fi
        [ -n "$file" ] && convert "$file" rgb:"$E2E_TMP/previous.rgb" && previous="$E2E_TMP/previous.rgb"
        sleep 0.2
    done
}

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
