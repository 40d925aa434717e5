#!/usr/bin/env bash
# While the show runs the screen saver is inhibited through the desktop's ScreenSaver
# service, and released when the viewer ends.
source "$(dirname "$0")/lib.sh"
e2e_begin

# A private session bus; the files, not pipes, keep the forked daemon from holding ours.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$E2E_TMP/bus.address" 4>"$E2E_TMP/bus.pid" </dev/null
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.address")
export DBUS_SESSION_BUS_ADDRESS
bus_pid=$(head -n1 "$E2E_TMP/bus.pid")
trap 'kill "$bus_pid" "${saver_pid:-}" 2>/dev/null; e2e_cleanup' EXIT
"$FAKE_SCREENSAVER" >"$E2E_TMP/saver.log" &
saver_pid=$!
for _ in $(seq 50); do grep -q ready "$E2E_TMP/saver.log" && break; sleep 0.1; done
grep -q ready "$E2E_TMP/saver.log" || fail "the fake screen saver did not start"

folder=$(new_folder pics)
picture "$folder/a.bmp" 100 100 red
settings "Delay=0"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
for _ in $(seq 50); do grep -q "^inhibit" "$E2E_TMP/saver.log" && break; sleep 0.1; done
grep -q "^inhibit Ombrix (Slide show running) -> 1" "$E2E_TMP/saver.log" || fail "no inhibit: $(cat "$E2E_TMP/saver.log")"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
for _ in $(seq 50); do grep -q "^uninhibit 1" "$E2E_TMP/saver.log" && break; sleep 0.1; done
grep -q "^uninhibit 1" "$E2E_TMP/saver.log" || fail "not released: $(cat "$E2E_TMP/saver.log")"

# A killed viewer leaves the bus, which ends its inhibit as well.
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
for _ in $(seq 50); do grep -q "^inhibit.*-> 2" "$E2E_TMP/saver.log" && break; sleep 0.1; done
kill -9 "$VIEWER_PID"; wait "$VIEWER_PID" 2>/dev/null || true; VIEWER_PID=""
for _ in $(seq 50); do [ "$(grep -c '^gone' "$E2E_TMP/saver.log")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c '^gone' "$E2E_TMP/saver.log")" -ge 2 ] || fail "the killed viewer's inhibit was not dropped: $(cat "$E2E_TMP/saver.log")"
e2e_pass
