#!/usr/bin/env bash
# ColourProfiles on the real viewer: without the key a photo with an Adobe RGB or Display P3
# profile shows its stored values, as always; with it, the colours the profile describes, in
# sRGB (the first picture is decoded before the window exists, the others by the show, a
# HEIC's by libheif); a profile that cannot be used costs one line on stderr and the picture
# shows as stored.
source "$(dirname "$0")/lib.sh"
e2e_begin
: "${PROFILED_PICTURE:?run through ctest}"

STORED=50a050 BLACK=000000
folder=$(new_folder photos)
adobe=$("$PROFILED_PICTURE" "$folder/1.jpg" 400 300 "$STORED" adobe)
p3=$("$PROFILED_PICTURE" "$folder/2.jpg" 400 300 "$STORED" p3)
"$PROFILED_PICTURE" "$folder/3.jpg" 400 300 "$STORED" damaged >/dev/null
# A phone's HEIC carries its profile in its colr box; shown with AllFormats.
heif-enc -q 95 -o "$folder/4.heic" "$folder/1.jpg" >/dev/null || fail "heif-enc failed"
# The fixture's colours must differ beyond the pixel checks' tolerance, or nothing is shown.
for converted in "$adobe" "$p3"; do
    ! near "$converted" "$STORED" || fail "the profiles change $STORED only to $converted"
done

# wait_entry HEX: the entry on show is the 400 x 300 picture in HEX.
wait_entry() { wait_rect 312 234 400 300 "$1" "$BLACK"; }

settings "Delay=60000" "SmallAction=0"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_entry "$STORED"
xdotool key space
wait_entry "$STORED"
xdotool key Escape
expect_exit "$VIEWER_PID" 0

settings "Delay=60000" "SmallAction=0" "ColourProfiles=1" "AllFormats=1"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_entry "$adobe"
xdotool key space
wait_entry "$p3"
xdotool key space
wait_entry "$STORED"
xdotool key space
wait_entry "$adobe"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
[ "$(viewer_stderr)" = "Ombrix: the colour profile of $folder/3.jpg cannot be used ($(viewer_stderr |
    sed -n 's/.*cannot be used (\(.*\)); its colours.*/\1/p')); its colours are shown as stored" ] ||
    fail "stderr is not the one line on the damaged profile: $(viewer_stderr)"
e2e_pass
