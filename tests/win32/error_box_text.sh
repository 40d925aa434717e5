#!/usr/bin/env bash
# The message box shows the report's text as written, outside ASCII too: a damaged picture in
# "Fotos Müller" gives a box whose title and text, read back from the dialog as wide text,
# equal the program's name and its lines on stderr.
source "$(dirname "$0")/driver.sh"
e2e_begin

settings
folder=$(new_folder "Fotos Müller")
: >"$folder/Ärger.jpg"
start_viewer "$folder"
shown=$(wine "$WIN32_TOOLS/read_message_box.exe" Ombrix </dev/null 2>/dev/null) || fail "no message box"
expect_exit "$VIEWER_PID" 2 30
grep -qF "Error 481: Invalid picture: $(viewer_path "$folder" "Ärger.jpg")" "$E2E_TMP/viewer.err" ||
    fail "stderr: $(viewer_stderr)"
expected="Ombrix"$'\n'"$(tr -d '\r' <"$E2E_TMP/viewer.err" | sed -n 's/^Ombrix: //p')"
[ "$shown" = "$expected" ] || fail "the box shows: $shown"$'\n'"expected: $expected"
e2e_pass
