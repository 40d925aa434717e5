#!/usr/bin/env bash
# The first picture lands where the fitting table puts it, on the stored background colour,
# in each of the three picture formats.
source "$(dirname "$0")/lib.sh"
w32_begin

RED=ff0000 BLUE=0000ff

# red_gif FILE WIDTH HEIGHT: a red GIF of any size made in a second, where ImageMagick takes
# minutes on a large one: every two pixels are "clear, red, red" in 3-bit codes, so the
# code width never grows.
red_gif() {
    python3 - "$@" <<'PY'
import sys
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def pack(codes):
    out, acc, bits = bytearray(), 0, 0
    for code in codes:
        acc |= code << bits
        bits += 3
        while bits >= 8:
            out.append(acc & 0xFF); acc >>= 8; bits -= 8
    if bits: out.append(acc)
    return bytes(out)
pixels = w * h
unit = pack([4, 0, 0] * 8)  # 16 pixels in 9 bytes
tail = pixels % 16
data = unit * (pixels // 16) + pack([4, 0, 0] * (tail // 2) + [4, 0] * (tail % 2) + [5])
blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
head = b"GIF89a" + w.to_bytes(2, "little") + h.to_bytes(2, "little") + bytes([0x80, 0, 0, 255, 0, 0, 0, 0, 255])
frame = b"\x2c" + bytes(4) + w.to_bytes(2, "little") + h.to_bytes(2, "little") + b"\x00\x02"
open(path, "wb").write(head + frame + blocks + b"\x00\x3b")
PY
}
# case: picture file, ShrinkLarge, SmallAction, expected left top width height (pixels, 1024x768 screen)
cases=(
    "640x480.bmp 1 0 192 144 640 480"
    "800x400.gif 1 2 0 128 1024 512"
    "800x400.jpg 1 1 0 0 1024 768"
    "1600x600.jpg 1 0 0 192 1024 384"
    "1600x600.bmp 0 2 -288 84 1600 600"
    "1024x600.gif 1 2 0 84 1024 600"
    "7000x5000.jpg 1 0 0 18 1024 731"
    "6000x6000.gif 1 0 128 0 768 768"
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
    start_viewer "$(winpath "$folder")"
    wait_viewer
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
start_viewer "$(winpath "$folder")"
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
start_viewer "$(winpath "$folder")"
wait_viewer
wait_screen 30 "512 200 $RED" "512 100 $BLUE"
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30

# Files that are no pictures end the show with a report naming them: a damaged file, and a
# small JPEG, progressive or baseline, whose header claims 60000 x 60000 pixels, refused before
# a decoder allocates.
settings "Delay=0"
for name in damaged.jpg huge-progressive.jpg huge-baseline.jpg; do
    folder=$(new_folder "bad-$name")
    case $name in
        damaged.jpg) seeded_noise "$folder/$name" 5000 ;;
        huge-*.jpg)
            convert -size 64x64 xc:red -interlace "$([ $name = huge-baseline.jpg ] && echo none || echo JPEG)" "$folder/$name"
            python3 - "$folder/$name" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
at = next(i for i in range(len(data) - 1) if data[i] == 0xFF and data[i + 1] in (0xC0, 0xC2))
data[at + 5:at + 9] = (60000).to_bytes(2, "big") * 2
open(sys.argv[1], "wb").write(data)
PY
            ;;
    esac
    start_viewer "$(winpath "$folder")"
    answer_box "$VIEWER_PID" 2
    # Named by the Windows path: the folder's own backslash before the file's name.
    grep -qF "Error 481: Invalid picture: $(winpath "$folder")\\$name (" "$E2E_TMP/viewer.err" ||
        fail "$name: stderr: $(viewer_stderr)"
done
e2e_pass
