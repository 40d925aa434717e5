#!/usr/bin/env bash
# A session bus that takes connections and never answers (its daemon stopped), or answers the
# authentication and then no call, leaves the show as it is, its first picture within seconds: the first picture comes, a key steps to the next, Esc ends the viewer with 0, and
# the viewer says that it goes on without the bus; a tool's error box comes too. The toolkit
# would otherwise wait for the bus on the window's thread, for good: as it starts (a desktop
# whose theme asks the bus) or as it shows the first window. The bus is found either by its
# address or, with none set, as the user's bus socket in the runtime folder.
source "$(dirname "$0")/lib.sh"
e2e_begin

# A private session bus at the user's runtime socket.
address="unix:path=$XDG_RUNTIME_DIR/bus"
start_private_bus "$address"
kill -STOP "$BUS_PID"
handshake_only="unix:path=$E2E_TMP/handshake-only-bus"
start_handshake_only_bus "$E2E_TMP/handshake-only-bus"

folder=$(new_folder pics)
picture "$folder/a.bmp" 100 100 red
picture "$folder/b.bmp" 100 100 blue
settings "Delay=0"

# case | the environment the viewer and the tool start with
cases=(
    "the address names the bus|DBUS_SESSION_BUS_ADDRESS=$address"
    "a desktop whose theme asks the bus as the toolkit starts|DBUS_SESSION_BUS_ADDRESS=$address XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5"
    "no address: the runtime folder's bus|"
    "a bus that answers the authentication and no call|DBUS_SESSION_BUS_ADDRESS=$handshake_only"
)
# The bus library's own wait for an answer is 25 s; the probe's is 2 s.
first_picture_within=15
for row in "${cases[@]}"; do
    IFS='|' read -r what environment <<<"$row"
    read -ra variables <<<"$environment"
    unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP KDE_SESSION_VERSION
    [ ${#variables[@]} -gt 0 ] && export "${variables[@]}"

    started=$SECONDS
    start_viewer "$folder"
    window=$(wait_window "Ombrix 1.0" "$first_picture_within")
    wait_pixel 512 384 ff0000 "$first_picture_within"
    [ $((SECONDS - started)) -le "$first_picture_within" ] || fail "$what: the first picture took $((SECONDS - started)) s"
    key_to "$window" space
    wait_pixel 512 384 0000ff 30
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0
    grep -q "the session bus does not answer" "$E2E_TMP/viewer.err" ||
        fail "$what: no word of the silent bus: $(viewer_stderr)"

    "$(dirname "$OMBRIX_BIN")/OmbrixDetach" --bogus </dev/null >"$E2E_TMP/tool.out" 2>"$E2E_TMP/tool.err" &
    tool_pid=$!
    box=$(wait_window "OmbrixDetach" "$first_picture_within")
    key_to "$box" Return
    expect_exit "$tool_pid" 1
done
e2e_pass
