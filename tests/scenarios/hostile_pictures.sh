#!/usr/bin/env bash
# Pictures made to cost far more than they show get the damaged-picture report at once, with
# the reason, instead of freezing the viewer: a JPEG of 3000 scans, a PNG named as a JPEG
# whose compressed texts would inflate to 237 MB, and a BMP whose sides pass 2^31; a file far
# larger than its picture may take is refused unread, at once and without its size in memory.
# Odd but valid pictures show: rows stored top-down, lines thinner than a pixel once fitted, a
# JPEG cut short, a HEIC and an AVIF whose transparent half shows the background colour, with
# no decoder's own lines on stderr.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

settings "Delay=0"
for row in "scan_bomb scans.jpg scans, more than 100" "text_bomb texts.jpg decoding it would take more than" \
    "giant_bmp giant.bmp decoding it would take more than"; do
    read -r make name reason <<<"$row"
    folder=$(new_folder "${name%.jpg}")
    "$make" "$folder/$name"
    start_viewer "$folder"
    answer_box "$VIEWER_PID" 2
    grep -qF "Error 481: Invalid picture: $(viewer_path "$folder" "$name") (" "$E2E_TMP/viewer.err" ||
        fail "$name: stderr: $(viewer_stderr)"
    grep -qF "$reason" "$E2E_TMP/viewer.err" || fail "$name: no reason '$reason' in: $(viewer_stderr)"
done
# case: make command|settings|the most peak memory in MiB|the most seconds to the report
unread=(
    "long_tail tail.webp|AllFormats=1|256|30"
    "long_tail tail.jpg|AllFormats=0|256|30"
)
for row in "${unread[@]}"; do
    IFS='|' read -r make setting peak_mib seconds <<<"$row"
    read -r make name <<<"$make"
    if ! shows_format "${name##*.}"; then
        echo "skipped: $name, a format this build does not show"
        continue
    fi
    folder=$(new_folder "unread-$name")
    "$make" "$folder/$name"
    settings "Delay=0" "$setting"
    started=$(now_us)
    start_viewer "$folder"
    wait_window "Ombrix" 60 >/dev/null
    took_ms=$((($(now_us) - started) / 1000))
    peak_kib=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$VIEWER_PID/status")
    echo "$name: report after $took_ms ms, peak $((peak_kib / 1024)) MiB"
    [ "$peak_kib" -le $((peak_mib * 1024)) ] || fail "$name: peak $((peak_kib / 1024)) MiB, more than $peak_mib MiB"
    [ "$took_ms" -le $((seconds * 1000)) ] || fail "$name: the report took $took_ms ms"
    answer_box "$VIEWER_PID" 2
    grep -qF "Error 481: Invalid picture: $(viewer_path "$folder" "$name") (the file holds 1536 MiB, more than" \
        "$E2E_TMP/viewer.err" || fail "$name: stderr: $(viewer_stderr)"
done

# case: make command|settings|"X Y HEX WHAT" points (1024 x 768 screen; the background black
# unless BackColor says otherwise: 16711680 is blue)
shown=(
    "top_down_bmp topdown.bmp|SmallAction=0|512 364 ff0000 top half|512 403 0000ff bottom half"
    "red_gif line.gif 30000 1|SmallAction=0|512 384 ff0000 the line|512 386 000000 below it"
    "red_gif column.gif 1 30000|SmallAction=0|512 100 ff0000 the column|514 100 000000 beside it"
    "cut_jpeg cut.jpg|SmallAction=2|512 150 ff0000 its red top|512 100 000000 above it"
    "heif_halves halves.heic|SmallAction=0 AllFormats=1|462 384 ff0000 its red left|562 384 0000ff its blue right|512 330 000000 above it"
    "heif_halves halves.avif|SmallAction=0 AllFormats=1 BackColor=16711680|462 384 ff0000 its red left|562 384 0000ff the background through its right|409 384 0000ff left of it"
)
for row in "${shown[@]}"; do
    IFS='|' read -r make setting points <<<"$row"
    IFS='|' read -ra points <<<"$points"
    read -r make name size <<<"$make"
    if ! shows_format "${name##*.}"; then
        echo "skipped: $name, a format this build does not show"
        continue
    fi
    folder=$(new_folder "shown-$name")
    # shellcheck disable=SC2086 # a size, when given, is two words
    "$make" "$folder/$name" $size
    # shellcheck disable=SC2086 # one setting or several, a word each
    settings "Delay=0" $setting
    start_viewer "$folder"
    wait_viewer
    wait_screen 60 "${points[@]}"
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0 30
    ! grep -v '^Ombrix' "$E2E_TMP/viewer.err" || fail "$name: lines on stderr not the viewer's own"
done
e2e_pass
