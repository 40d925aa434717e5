#!/usr/bin/env bash
# The show's folder is read once: one listing of it from the start to the first picture, not
# one for the early picture and another for the show.
source "$(dirname "$0")/driver.sh"
command -v strace >/dev/null || fail "strace is missing"
e2e_begin

settings "Delay=0"
once=$(new_folder once)
picture "$once/a.bmp" 64 48 red
strace -f -qq -o "$E2E_TMP/opens.log" -e trace=openat "$OMBRIX_BIN" "$once" \
    >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
VIEWER_PID=$!
window=$(wait_window "Ombrix 1.0" 60)
wait_pixel $((SCREEN_W / 2)) $((SCREEN_H / 2)) ff0000 30
key_to "$window" Escape
expect_exit "$VIEWER_PID" 0 30
# Opened for its entries, that is; an O_PATH opening only reaches a file in it.
reads=$(grep "openat(AT_FDCWD, \"$once/\", [^)]*O_DIRECTORY" "$E2E_TMP/opens.log" | grep -vc O_PATH || true)
[ "$reads" -eq 1 ] || fail "the folder's entries were read $reads times, expected once"
e2e_pass
