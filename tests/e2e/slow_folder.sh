#!/usr/bin/env bash
# A slow folder, as on a network share (every read of the folder's entries delayed through
# strace): the window comes with a "Reading folder" line while the read goes on and Esc ends
# the viewer then; a second start meanwhile ends silently; an empty slow folder ends with the
# no-pictures message and no show window; and the folder is read once, not twice.
source "$(dirname "$0")/driver.sh"
command -v strace >/dev/null || fail "strace is missing"
e2e_begin

BLUE=0000ff
settings "BackColor=16711680" "Delay=0"

# Enough names for several reads of the folder's entries, each held up by strace.
fill_with_names() { (cd "$1" && seq -f 'note%05g.txt' 1 3000 | xargs touch); }

# start_slow SECONDS FOLDER: the viewer on FOLDER, each read of FOLDER's entries (and only
# of FOLDER's: -P) delayed by SECONDS. VIEWER_PID is strace's, which ends as the viewer does.
start_slow() {
    strace -f -qq -o /dev/null -P "$2" -e trace=getdents64 -e inject=getdents64:delay_enter=$(($1 * 1000000)) \
        "$OMBRIX_BIN" "$2" >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
}

# notice_shown: one screenshot shows light text on the blue background across the middle.
notice_shown() {
    local shot="$E2E_TMP/notice.png"
    x_retry import -window root -crop "$((SCREEN_W / 2))x40+$((SCREEN_W / 4))+$((SCREEN_H / 2 - 20))" "$shot" 2>/dev/null ||
        return 1
    convert "$shot" -depth 8 -unique-colors txt:- 2>/dev/null | grep -qiE '#(F[0-9A-F]){3}'
}

wait_notice() {
    local deadline=$((SECONDS + 30)) agreed=0
    until [ $agreed -ge 2 ]; do
        if notice_shown; then agreed=$((agreed + 1)); else agreed=0; fi
        [ $SECONDS -lt $deadline ] || fail "no 'Reading folder' line on the window"
        sleep 0.1
    done
}

# A read that would take minutes: the window comes with its line, and Esc ends it meanwhile.
slow=$(new_folder slow)
picture "$slow/a.bmp" 64 48 red
fill_with_names "$slow"
start_slow 30 "$slow"
window=$(wait_window "Ombrix 1.0" 60)
wait_pixel 2 2 "$BLUE" 30
wait_notice
first=$VIEWER_PID
"$OMBRIX_BIN" "$slow" >"$E2E_TMP/second.out" 2>"$E2E_TMP/second.err" &
expect_exit $! 0 30
[ ! -s "$E2E_TMP/second.err" ] || fail "the second start said: $(cat "$E2E_TMP/second.err")"
VIEWER_PID=$first
key_to "$window" Escape
expect_exit "$VIEWER_PID" 0 60

# An empty folder, slow enough for the line: the window goes, and the message comes alone.
empty=$(new_folder empty)
fill_with_names "$empty"
start_slow 2 "$empty"
wait_window "Ombrix 1.0" 60 >/dev/null
wait_notice
box=$(wait_window "Ombrix" 60)
if xdotool search --onlyvisible --name '^Ombrix 1\.0$' >/dev/null 2>&1; then
    fail "the show's window stays behind the no-pictures message"
fi
key_to "$box" Return
expect_exit "$VIEWER_PID" 1 30

# Read once: one listing of the folder from start to the first picture.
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
