#!/usr/bin/env bash
# A photo tagged "rotate 90" is shown upright and fitted by its upright size.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 BLUE=0000ff BLACK=000000
folder=$(new_folder photos)
# Stored 300x200, left half blue; the EXIF orientation 6 turns it a quarter clockwise.
convert -size 300x200 xc:red -fill blue -draw 'rectangle 0,0 149,199' -quality 95 "$E2E_TMP/plain.jpg"
{
    head -c 2 "$E2E_TMP/plain.jpg"
    printf '\xff\xe1\x00\x22Exif\x00\x00II\x2a\x00\x08\x00\x00\x00\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00'
    tail -c +3 "$E2E_TMP/plain.jpg"
} >"$folder/upright.jpg"

for row in "0 412 234 200 300" "2 256 0 512 768"; do
    read -r small left top width height <<<"$row"
    settings "Delay=0" "SmallAction=$small"
    start_viewer "$folder"
    wait_window "Ombrix 1.0" >/dev/null
    wait_pixel $((left + width / 2)) $((top + height / 4)) "$BLUE"
    expect_pixel $((left + width / 2)) $((top + height * 3 / 4)) "$RED" "the lower half"
    [ "$left" -gt 0 ] && expect_pixel $((left - 3)) $((top + height / 2)) "$BLACK" "left of the upright picture"
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0
done
e2e_pass
