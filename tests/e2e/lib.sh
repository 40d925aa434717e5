# Helpers for the Linux end-to-end tests: a private X server and home, the real programs, real
# input through xdotool, and the screen read back with ImageMagick. Each test script sources
# this file (or driver.sh, which adds what the shared scenarios ask of a build), then calls
# e2e_begin. What the Wine cases share lives in tests/scenarios/lib.

source "$(dirname "${BASH_SOURCE[0]}")/../scenarios/lib/helpers.sh"

: "${OMBRIX_BIN:?OMBRIX_BIN must name the built Ombrix}"
XVFB_PID=""
FAKE_X_PID=""
BUS_PID=""
FAKE_BUS_PID=""

e2e_cleanup() {
    report_silent_end $?
    stop_listener
    [ -n "$VIEWER_PID" ] && kill -9 "$VIEWER_PID" 2>/dev/null || true
    [ -n "$FAKE_X_PID" ] && kill "$FAKE_X_PID" 2>/dev/null || true
    [ -n "$FAKE_BUS_PID" ] && kill "$FAKE_BUS_PID" 2>/dev/null || true
    # A stopped bus ends only once it runs again.
    [ -n "$BUS_PID" ] && { kill -CONT "$BUS_PID"; kill "$BUS_PID"; } 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
}

# A fresh X server of SCREEN_W x SCREEN_H, a private HOME and XDG folders.
e2e_begin() {
    E2E_TMP=$(mktemp -d)
    trap e2e_cleanup EXIT
    export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" XDG_DATA_HOME="$E2E_TMP/home/.local/share"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    start_xvfb "$E2E_TMP" "${SCREEN_W}x${SCREEN_H}" || fail "Xvfb did not start"
}

# start_private_bus [ADDRESS]: a session bus of the test's own (listening at ADDRESS when given);
# sets BUS_ADDRESS and BUS_PID, and the cleanup ends it. The files, not pipes, keep the forked
# daemon from holding ours.
start_private_bus() {
    dbus-daemon --session ${1:+--address="$1"} --fork --print-address=3 --print-pid=4 \
        3>"$E2E_TMP/bus.address" 4>"$E2E_TMP/bus.pid" </dev/null || fail "the private session bus did not start"
    BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.address")
    BUS_PID=$(head -n1 "$E2E_TMP/bus.pid")
}

# start_handshake_only_bus PATH: a bus at the socket PATH that answers the authentication and
# then nothing; sets FAKE_BUS_PID once it listens, and the cleanup ends it.
start_handshake_only_bus() {
    local log="$E2E_TMP/handshake_only_bus.log" _
    python3 "$(dirname "${BASH_SOURCE[0]}")/handshake_only_bus.py" "$1" >"$log" &
    FAKE_BUS_PID=$!
    for _ in $(seq 200); do
        grep -q ready "$log" && return 0
        kill -0 "$FAKE_BUS_PID" || fail "the handshake-only bus ended"
        sleep 0.05
    done
    fail "the handshake-only bus did not start"
}

# Writes the settings file with the given "Key=Value" lines.
settings() {
    mkdir -p "$XDG_CONFIG_HOME/Ombrix"
    { echo "[Settings]"; printf '%s\n' "$@"; } >"$XDG_CONFIG_HOME/Ombrix/Ombrix.conf"
}

settings_file() { echo "$XDG_CONFIG_HOME/Ombrix/Ombrix.conf"; }

start_viewer() {
    "$OMBRIX_BIN" "$@" >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
}

# start_fake_display refuse|vanish: a display that relays its first connection to the test's
# X server and then refuses (or has no server); sets FAKE_DISPLAY once it listens. Its log of
# connections is fake_display_log.
start_fake_display() {
    local log="$E2E_TMP/fake_x.log" _
    : >"$log"
    python3 "$(dirname "${BASH_SOURCE[0]}")/fake_x_display.py" "${DISPLAY#:}" "$1" >"$log" &
    FAKE_X_PID=$!
    for _ in $(seq 200); do [ -s "$log" ] && break; kill -0 "$FAKE_X_PID" || fail "the fake display ended"; sleep 0.05; done
    FAKE_DISPLAY=":$(head -n1 "$log")"
    [ "$FAKE_DISPLAY" != ":" ] || fail "the fake display did not start"
}

fake_display_log() { tail -n +2 "$E2E_TMP/fake_x.log"; }

stop_fake_display() {
    kill "$FAKE_X_PID" 2>/dev/null || true
    wait "$FAKE_X_PID" 2>/dev/null || true
    FAKE_X_PID=""
}
