#!/usr/bin/env bash
# The opt-in keys on the real viewer: AllFormats plays an MP4 movie, shows a PNG and plays an
# animated GIF's frames (without it the folder counts as empty, with a note on stderr, and a
# GIF keeps its first frame); SkipDamaged passes over damaged files without a message box;
# OK in the options dialog keeps the keys and OmbrixDetach removes them.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 BLUE=0000ff BLACK=000000
bin=$(dirname "$OMBRIX_BIN")

formats=$(new_folder formats)
movie "$formats/1.mp4" 320 240 blue 5 libx264
picture "$formats/2.png" 100 100 red

start_viewer "$formats"
box=$(wait_window "Ombrix")
xdotool search --onlyvisible --name '^Ombrix 1.0$' >/dev/null 2>&1 && fail "the show's window appeared"
key_to "$box" Return
expect_exit "$VIEWER_PID" 1
viewer_stderr | grep -qF "no pictures found in $formats/" || fail "stderr: $(viewer_stderr)"
viewer_stderr | grep -qF "left out 2 files of other formats" || fail "stderr: $(viewer_stderr)"
viewer_stderr | grep -qF "AllFormats=1" || fail "stderr: $(viewer_stderr)"

settings "AllFormats=1" "Delay=8000" "SmallAction=0"
start_viewer "$formats"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$BLUE"
wait_rect 352 264 320 240 "$BLUE" "$BLACK"
wait_pixel 512 384 "$RED" 15
wait_rect 462 334 100 100 "$RED" "$BLACK"
xdotool key Escape
expect_exit "$VIEWER_PID" 0

animated=$(new_folder animated)
convert -size 200x200 -delay 40 xc:red xc:blue "$animated/a.gif"
for all in 0 1; do
    settings "AllFormats=$all" "Delay=60000"
    start_viewer "$animated"
    wait_window "Ombrix 1.0" >/dev/null
    wait_pixel 512 384 "$RED"
    if [ "$all" = 1 ]; then
        wait_pixel 512 384 "$BLUE" 5
        wait_pixel 512 384 "$RED" 5
        # Every frame fills the picture's place, and nothing around it.
        wait_pixel 413 285 "$BLUE" 5
        wait_pixel 610 482 "$RED" 5
        expect_pixel 614 486 "$BLACK" "below and right of the picture"
    else
        for _ in $(seq 8); do
            sleep 0.2
            expect_pixel 512 384 "$RED" "a later frame without AllFormats"
        done
    fi
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0
done

# A damaged JPEG and a damaged PNG are passed over, in both directions, with no message box.
skip=$(new_folder skip)
picture "$skip/1.bmp" 100 100 red
printf 'not a picture\n' >"$skip/2.jpg"
picture "$skip/3.png" 100 100 blue
head -c 2000 /dev/urandom >"$skip/4.png"
settings "SkipDamaged=1" "AllFormats=1" "Delay=30000"
start_viewer "$skip"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
xdotool key space
wait_pixel 512 384 "$BLUE" 5
xdotool key space
wait_pixel 512 384 "$RED" 5
sleep 0.5
xdotool search --onlyvisible --name '^Ombrix$' >/dev/null 2>&1 && fail "a message box came up"
expect_running "$VIEWER_PID"
for name in 2.jpg 4.png; do
    viewer_stderr | grep -qF "Ombrix: skipped Error 481: Invalid picture: $skip/$name" || fail "stderr: $(viewer_stderr)"
done

# OK in the options dialog writes its five keys and keeps the four.
reveal_bar
xdotool mousemove $((BAR_X + 24 * 3 + 12)) 12 click 1
dialog=$(wait_window "Ombrix Options")
key_to "$dialog" Return
wait_file_holds "$(settings_file)" BackColor
for line in AllFormats=1 SkipDamaged=1 Delay=30000 ShrinkLarge=1 Loop=1 SmallAction=0 BackColor=0; do
    grep -qx "$line" "$(settings_file)" || fail "$line missing after OK: $(cat "$(settings_file)")"
done
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# Every entry damaged: the show ends with the last one's report, as without the key.
damaged=$(new_folder damaged)
printf 'not a picture\n' >"$damaged/1.jpg"
: >"$damaged/2.png"
start_viewer "$damaged"
box=$(wait_window "Ombrix")
key_to "$box" Return
expect_exit "$VIEWER_PID" 2
viewer_stderr | grep -qF "Ombrix: skipped Error 481: Invalid picture: $damaged/1.jpg" || fail "stderr: $(viewer_stderr)"
viewer_stderr | grep -qF "Ombrix: Error 481: Invalid picture: $damaged/2.png" || fail "stderr: $(viewer_stderr)"

# OmbrixDetach removes the opt-in keys with the rest of the settings.
settings "AllFormats=1" "Shuffle=1" "Subfolders=1" "SkipDamaged=1"
env -u DISPLAY "$bin/OmbrixAttach" || fail "OmbrixAttach failed"
env -u DISPLAY "$bin/OmbrixDetach" || fail "OmbrixDetach failed"
[ -e "$(settings_file)" ] && fail "the settings survived: $(cat "$(settings_file)")"
e2e_pass
