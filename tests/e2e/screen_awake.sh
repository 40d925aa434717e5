#!/usr/bin/env bash
# While the show runs the screen is kept awake by the first of: the desktop portal's idle
# inhibit, the ScreenSaver service's inhibit, the X server's screen-saver suspend; each is
# released when the viewer ends, and a killed viewer's inhibit ends with its bus connection.
# The bus is asked off the window's thread: a portal that never answers holds up nothing.
source "$(dirname "$0")/lib.sh"
e2e_begin

saver_pid=""
trap 'report_silent_end $?; kill ${saver_pid:+"$saver_pid"} 2>/dev/null; e2e_cleanup' EXIT

start_private_bus
export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS

folder=$(new_folder pics)
picture "$folder/a.bmp" 100 100 red
picture "$folder/b.bmp" 100 100 blue
settings "Delay=0"
log="$E2E_TMP/saver.log"

# offer OFFER: the fake desktop offers the portal, the ScreenSaver service, both or neither.
offer() {
    [ -n "$saver_pid" ] && { kill "$saver_pid"; wait "$saver_pid" 2>/dev/null || true; }
    "$FAKE_SCREENSAVER" "$1" >"$log" &
    saver_pid=$!
    wait_file_holds "$log" ready
}

# wait_log PATTERN [COUNT]: the fake printed COUNT (1) lines matching the extended PATTERN.
wait_log() {
    local deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do [ "$(grep -c -E -e "$1" "$log")" -ge "${2:-1}" ] && return 0; sleep 0.1; done
    fail "no '$1' from the fake desktop: $(cat "$log")"
}

# case: what the fake offers, the inhibit line expected, its release line
cases=(
    "portal|^portal-inhibit window='' flags=8 reason=Slide show running -> /.*/ombrix1\$|^portal-close /.*/ombrix1\$"
    "both|^portal-inhibit window='' flags=8 reason=Slide show running -> /.*/ombrix1\$|^portal-close /.*/ombrix1\$"
    "screensaver|^inhibit Ombrix \\(Slide show running\\) -> 1\$|^uninhibit 1\$"
)
for row in "${cases[@]}"; do
    IFS='|' read -r what inhibit release <<<"$row"
    offer "$what"
    start_viewer "$folder"
    wait_window "Ombrix 1.0" >/dev/null
    wait_log "$inhibit"
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0
    wait_log "$release"
    [ "$(grep -c -E "^(portal-)?inhibit" "$log")" -eq 1 ] || fail "$what: more than one inhibit: $(cat "$log")"

    # A killed viewer leaves the bus, which ends its inhibit as well.
    start_viewer "$folder"
    wait_window "Ombrix 1.0" >/dev/null
    wait_log "^(portal-)?inhibit" 2
    kill -9 "$VIEWER_PID"; wait "$VIEWER_PID" 2>/dev/null || true; VIEWER_PID=""
    wait_log "^gone" 2
done

# A portal that takes the request and never answers: a step is shown while it still holds the
# request (a window waiting for the bus would step only once the viewer gave up on the portal
# and asked the service, which it does only after many seconds), and Esc ends the viewer.
offer held
start_viewer "$folder"
window=$(wait_window "Ombrix 1.0")
wait_pixel 512 384 ff0000 30
wait_log "^portal-held\$"
key_to "$window" space
wait_pixel 512 384 0000ff 30
grep -q "^inhibit" "$log" && fail "the step waited for the desktop's answer: $(cat "$log")"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
wait_log "^gone"

# Neither service on the bus: the X server's own screen saver is suspended while the show
# runs and starts again after it.
offer none
# The state tool is an X client like the others: a failed connection is tried again.
saver_state() { x_retry "$X11_SAVER_STATE" "$@"; }
timeout=2
saver_state timeout "$timeout"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
# The viewer asks a second after its first slide; a suspend does not stop a saver that
# started before it, so the pointer wakes the screen, and the saver must then stay off.
for attempt in 1 2 3; do
    sleep 1
    xdotool mousemove 10 10 mousemove 20 20
    sleep $((timeout + 2))
    state=$(saver_state)
    [ "$state" = off ] && break
done
[ "$state" = off ] || fail "the screen saver is $state while the show runs"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
deadline=$((SECONDS + 20))
while [ "$(saver_state)" != on ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
state=$(saver_state)
[ "$state" = on ] || fail "the screen saver is $state after the show ended"
e2e_pass
