# A private headless weston for bench/run's Wayland rows, started as the end-to-end tests
# start theirs: pixman rendering, no idle blanking, no fade-in or window animations (a frame
# drawn is final), and --debug, which lets wayland_pixel_wait ask for screenshots.
# Source this file, then call start_weston.

# start_weston FOLDER WIDTH HEIGHT SOCKET: starts weston on $XDG_RUNTIME_DIR/SOCKET (log in
# FOLDER/weston.log) and sets WESTON_PID; succeeds once the socket is there.
start_weston() {
    local folder=$1 width=$2 height=$3 socket=$4 _
    printf '[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n' >"$folder/weston.ini"
    rm -f "$XDG_RUNTIME_DIR/$socket"
    weston --backend=headless-backend.so --use-pixman --width="$width" --height="$height" \
        --config="$folder/weston.ini" --socket="$socket" --idle-time=0 --debug >"$folder/weston.log" 2>&1 &
    WESTON_PID=$!
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0; sleep 0.1; done
    echo "weston did not start: $(tail -n 5 "$folder/weston.log")" >&2
    kill "$WESTON_PID" 2>/dev/null || true
    WESTON_PID=""
    return 1
}
