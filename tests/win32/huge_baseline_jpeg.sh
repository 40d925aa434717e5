#!/usr/bin/env bash
# A small baseline JPEG whose header claims 60000 x 60000 pixels ends the show with a report,
# refused before a decoder allocates. Wine only: the Linux build reads such a file scaled,
# within its memory budget, and shows what it holds.
source "$(dirname "$0")/driver.sh"
e2e_begin

settings "Delay=0"
folder=$(new_folder bad)
huge_jpeg "$folder/huge-baseline.jpg" none
start_viewer "$folder"
answer_box "$VIEWER_PID" 2
grep -qF "Error 481: Invalid picture: $(viewer_path "$folder" huge-baseline.jpg) (" "$E2E_TMP/viewer.err" ||
    fail "stderr: $(viewer_stderr)"
e2e_pass
