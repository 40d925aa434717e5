#!/usr/bin/env bash
# At a scale factor of 2, detailed pictures as large as the screen's device pixels are shown
# pixel for pixel, the first one loaded directly and the next one from the look-ahead:
# decoded at device pixels, not at the logical size and then scaled up.
source "$(dirname "$0")/lib.sh"
e2e_begin
export QT_SCALE_FACTOR=2
kMinPsnrDb=30

folder=$(new_folder hidpi)
for seed in 1 2; do
    convert -size "${SCREEN_W}x${SCREEN_H}" -seed "$seed" plasma: -attenuate 1.5 +noise Gaussian "$folder/$seed.bmp"
done
settings "Delay=60000" "BackColor=0"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
for seed in 1 2; do
    [ "$seed" = 1 ] || { sleep 1; xdotool key space; }
    deadline=$((SECONDS + 10))
    # Until the screen shows this picture (or the time is up, and the measure below tells).
    while import -window root "$E2E_TMP/shot.png" &&
        ! compare -metric AE -fuzz 1% "$folder/$seed.bmp" "$E2E_TMP/shot.png" null: 2>/dev/null &&
        [ $SECONDS -lt $deadline ]; do
        sleep 0.2
    done
    psnr=$(compare -metric PSNR "$folder/$seed.bmp" "$E2E_TMP/shot.png" null: 2>&1 || true)
    echo "picture $seed: PSNR of the screen against the file $psnr dB"
    [ "$psnr" = inf ] || awk -v p="$psnr" -v min="$kMinPsnrDb" 'BEGIN { exit !(p >= min) }' ||
        fail "picture $seed differs from its file: PSNR $psnr dB, expected at least $kMinPsnrDb"
done
xdotool key Escape
expect_exit "$VIEWER_PID" 0
e2e_pass
