#!/usr/bin/env bash
# A session bus that takes connections and never answers (its daemon stopped) leaves the show
# as it is: the first picture comes, a key steps to the next, Esc ends the viewer with 0, and
# the viewer says that it goes on without the bus; a tool's error box comes too. The toolkit
# would otherwise wait for the bus on the window's thread, for good, before the first paint.
source "$(dirname "$0")/lib.sh"
e2e_begin

bus_pid=""
trap 'report_silent_end $?; [ -n "$bus_pid" ] && kill -CONT "$bus_pid" 2>/dev/null; kill ${bus_pid:+"$bus_pid"} 2>/dev/null; e2e_cleanup' EXIT

# A private session bus; the files, not pipes, keep the forked daemon from holding ours.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$E2E_TMP/bus.address" 4>"$E2E_TMP/bus.pid" </dev/null
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.address")
export DBUS_SESSION_BUS_ADDRESS
bus_pid=$(head -n1 "$E2E_TMP/bus.pid")
kill -STOP "$bus_pid"

folder=$(new_folder pics)
picture "$folder/a.bmp" 100 100 red
picture "$folder/b.bmp" 100 100 blue
settings "Delay=0"
start_viewer "$folder"
window=$(wait_window "Ombrix 1.0")
wait_pixel 512 384 ff0000 30
key_to "$window" space
wait_pixel 512 384 0000ff 30
xdotool key Escape
expect_exit "$VIEWER_PID" 0
grep -q "the session bus does not answer" "$E2E_TMP/viewer.err" ||
    fail "no word of the silent bus: $(viewer_stderr)"

"$(dirname "$OMBRIX_BIN")/OmbrixDetach" --bogus </dev/null >"$E2E_TMP/tool.out" 2>"$E2E_TMP/tool.err" &
tool_pid=$!
box=$(wait_window "OmbrixDetach")
key_to "$box" Return
expect_exit "$tool_pid" 1
e2e_pass
