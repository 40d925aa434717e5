# Helpers for the tests under weston, sourced after lib.sh: a compositor of the test's own and
# its whole space read back as a PNG file.

WESTON_PID=""
WESTON_SOCKET=wl-ombrix

# start_weston WESTON-ARGS...: weston with the given backend options, no animations (its output
# is final once drawn) and screenshots allowed; ended when the test ends.
start_weston() {
    trap 'report_silent_end $?; kill ${WESTON_PID:+"$WESTON_PID"} 2>/dev/null; e2e_cleanup' EXIT
    printf '[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n' >"$E2E_TMP/weston.ini"
    weston "$@" --config="$E2E_TMP/weston.ini" --socket="$WESTON_SOCKET" --idle-time=0 --debug \
        >"$E2E_TMP/weston.log" 2>&1 &
    WESTON_PID=$!
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/$WESTON_SOCKET" ] || fail "weston did not start: $(tail -n 5 "$E2E_TMP/weston.log")"
}

# shot: the compositor's whole space (every output, side by side) as a PNG file, read back by
# the compositor; prints the file's path.
shot() {
    local dir="$E2E_TMP/shot"
    rm -rf "$dir"; mkdir -p "$dir"
    (cd "$dir" && WAYLAND_DISPLAY=$WESTON_SOCKET weston-screenshooter >/dev/null 2>&1) || return 1
    ls "$dir"/wayland-screenshot-*.png 2>/dev/null | head -n1
}

# box_of FILE HEX: the bounding box "WxH+X+Y" of the pixels of that colour.
box_of() {
    convert "$1" -fuzz 10% -fill black +opaque "#$2" -fill white -opaque "#$2" \
        -bordercolor black -border 1 -format '%@' info: |
        awk -F'[x+]' '{ printf "%dx%d+%d+%d\n", $1, $2, $3 - 1, $4 - 1 }'
}

file_pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# keep_and_fail FILE MESSAGE: keeps the compositor's screenshot beside the others.
keep_and_fail() {
    [ -n "${E2E_SHOTS:-}" ] && [ -f "$1" ] && cp "$1" "$E2E_SHOTS/$(basename "$0" .sh)-weston.png"
    fail "$2"
}

# wait_box HEX EXPECTED: takes screenshots until the box of that colour is EXPECTED in two in
# a row that agree (a first match can still be mid-change), or 20 s pass; leaves the last
# screenshot in $file and its box in $box.
wait_box() {
    local previous="" _
    box="" file=""
    for _ in $(seq 100); do
        file=$(shot) && [ -n "$file" ] && box=$(box_of "$file" "$1")
        if [ -n "$file" ] && [ -n "$previous" ] && [ "$box" = "$2" ] && cmp -s <(convert "$file" rgb:-) "$previous"; then return 0; fi
        [ -n "$file" ] && convert "$file" rgb:"$E2E_TMP/previous.rgb" && previous="$E2E_TMP/previous.rgb"
        sleep 0.2
    done
}
