#!/usr/bin/env bash
# Pictures made to cost far more than they show get the damaged-picture report at once, with
# the reason, instead of freezing the viewer: a JPEG of 3000 scans, a PNG named as a JPEG
# whose compressed texts would inflate to 237 MB, and a BMP whose sides pass 2^31.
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
e2e_pass
