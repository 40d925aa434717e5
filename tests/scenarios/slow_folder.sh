#!/usr/bin/env bash
# A slow folder, as on a network share (every read of the folder's entries delayed through
# strace): the window comes with a "Reading folder" line while the read goes on and Esc ends
# the viewer then; a second start meanwhile ends silently; an empty slow folder ends with the
# no-pictures message and no show window.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
command -v strace >/dev/null || fail "strace is missing"
e2e_begin

BLUE=0000ff
settings "BackColor=16711680" "Delay=0"

# Enough names for several reads of the folder's entries, each held up by strace.
fill_with_names() { (cd "$1" && seq -f 'note%05g.txt' 1 3000 | xargs touch); }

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

# A read that would take most of a minute: the window comes with its line, and Esc ends it meanwhile.
slow=$(new_folder slow)
picture "$slow/a.bmp" 64 48 red
fill_with_names "$slow"
start_slow_viewer 10 "$slow"
window=$(wait_window "Ombrix 1.0" 60)
wait_pixel 2 2 "$BLUE" 30
wait_notice
first=$VIEWER_PID
start_viewer "$slow"
expect_exit "$VIEWER_PID" 0 60
[ ! -s "$E2E_TMP/viewer.err" ] || fail "the second start said: $(viewer_stderr)"
VIEWER_PID=$first
key_to "$window" Escape
expect_exit "$VIEWER_PID" 0 60

# An empty folder, slow enough for the line: the window goes, and the message comes alone.
empty=$(new_folder empty)
fill_with_names "$empty"
start_slow_viewer 2 "$empty"
wait_window "Ombrix 1.0" 60 >/dev/null
wait_notice
wait_window "Ombrix" 60 >/dev/null
if xdotool search --onlyvisible --name '^Ombrix 1\.0$' >/dev/null 2>&1; then
    fail "the show's window stays behind the no-pictures message"
fi
answer_box "$VIEWER_PID" 1
e2e_pass
