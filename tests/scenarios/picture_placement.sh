#!/usr/bin/env bash
# The first picture lands where the fitting table puts it, on the stored background colour,
# in each of the three picture formats and up to 36 megapixels; shrinking averages areas; a
# JPEG cut short shows its top part; files that are no pictures end the show with a report
# naming them by the platform's path.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

RED=ff0000 BLUE=0000ff
# case: picture file, ShrinkLarge, SmallAction, expected left top width height (pixels, 1024x768
# screen). A setting that is no number ends the show only where the fitting table asks for it:
# a small picture's table reads SmallAction alone, a large one's with ShrinkLarge 0 ShrinkLarge alone.
cases=(
    "640x480.bmp 1 0 192 144 640 480"
    "800x400.bmp 1 2 0 128 1024 512"
    "800x400.gif 1 2 0 128 1024 512"
    "800x400.bmp 1 1 0 0 1024 768"
    "800x400.jpg 1 1 0 0 1024 768"
    "1600x600.bmp 1 0 0 192 1024 384"
    "1600x600.jpg 1 0 0 192 1024 384"
    "1600x600.bmp 0 2 -288 84 1600 600"
    "1024x600.bmp 1 2 0 84 1024 600"
    "1024x600.gif 1 2 0 84 1024 600"
    "7000x5000.jpg 1 0 0 18 1024 731"
    "6000x6000.gif 1 0 128 0 768 768"
    "640x480.bmp abc 0 192 144 640 480"
    "1600x600.bmp 0 abc -288 84 1600 600"
)
for row in "${cases[@]}"; do
    read -r file shrink small left top width height <<<"$row"
    size=${file%.*}
    folder=$(new_folder "case-$file-$shrink-$small")
    if [ "$file" = 6000x6000.gif ]; then
        red_gif "$folder/$file" 6000 6000
    else
        picture "$folder/$file" "${size%x*}" "${size#*x}" red
    fi
    settings "BackColor=16711680" "ShrinkLarge=$shrink" "SmallAction=$small" "Delay=0"
    start_viewer "$folder"
    wait_viewer
    # Clip the rectangle to the screen for the corner checks.
    l=$left t=$top r=$((left + width)) b=$((top + height))
    [ $l -lt 0 ] && l=0; [ $t -lt 0 ] && t=0
    [ $r -gt $SCREEN_W ] && r=$SCREEN_W; [ $b -gt $SCREEN_H ] && b=$SCREEN_H
    wait_rect "$l" "$t" $((r - l)) $((b - t)) "$RED" "$BLUE" 30
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0 30
done

# Shrinking averages areas: a one-pixel checkerboard halved is an even grey, where picking
# nearest pixels would give black or white.
folder=$(new_folder checkerboard)
convert -size 2048x1536 pattern:gray50 -type TrueColor "$folder/fine.bmp"
settings "Delay=0"
start_viewer "$folder"
wait_viewer
wait_screen 30 "512 384 808080" "100 100 808080" "901 677 808080"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# A JPEG cut short shows what it holds and the show goes on: the top of a red-over-blue
# picture, kept at its size in the middle of the screen (rows 184 to 583).
folder=$(new_folder truncated)
convert -size 400x200 xc:red -size 400x200 xc:blue -append "$folder/whole.jpg"
head -c $(($(stat -c %s "$folder/whole.jpg") * 2 / 5)) "$folder/whole.jpg" >"$folder/cut.jpg"
rm "$folder/whole.jpg"
settings "BackColor=16711680" "Delay=0"
start_viewer "$folder"
wait_viewer
wait_screen 30 "512 200 $RED" "512 100 $BLUE"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# Files that are no pictures end the show with a report naming them: a damaged file, and a
# small progressive JPEG whose header claims 60000 x 60000 pixels, refused before a decoder
# allocates. (Its baseline twin is a Wine-only case: the Linux build decodes it scaled.)
settings "Delay=0"
for name in damaged.jpg huge-progressive.jpg; do
    folder=$(new_folder "bad-$name")
    case $name in
        damaged.jpg) seeded_noise "$folder/$name" 5000 ;;
        huge-progressive.jpg) huge_jpeg "$folder/$name" JPEG ;;
    esac
    start_viewer "$folder"
    answer_box "$VIEWER_PID" 2
    # Named by the platform's path: on Windows the folder's own backslash before the name.
    grep -qF "Error 481: Invalid picture: $(viewer_path "$folder" "$name") (" "$E2E_TMP/viewer.err" ||
        fail "$name: stderr: $(viewer_stderr)"
done
e2e_pass
