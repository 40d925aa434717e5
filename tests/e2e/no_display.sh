#!/usr/bin/env bash
# A display that cannot be opened is an error, never an abort: without a display, with one
# nobody answers on, and with one that answers a first connection (the probe) and then
# refuses or goes away, the viewer says so and exits 2, and the folder-command tools, whose
# message box then cannot be shown, end with their error line and exit 1.
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_folder pics)
picture "$folder/a.bmp" 200 100 red
# A display number whose socket does not exist.
dead=900
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done
real_display=$DISPLAY

# use_display unset|:N|refuse|vanish
use_display() {
    export DISPLAY=$real_display
    case $1 in
        unset) unset DISPLAY ;;
        refuse | vanish) start_fake_display "$1"; export DISPLAY=$FAKE_DISPLAY ;;
        *) export DISPLAY=$1 ;;
    esac
}

# After a run on the fake display: the probe got in, and (where the display stays) the
# toolkit's own connection came after it.
expect_probe_then_refusal() {
    fake_display_log | grep -qx relayed || fail "$1: the probe never reached the fake display"
    [ "$2" = vanish ] || fake_display_log | grep -qx refused || fail "$1: no second connection was tried"
}

for display in unset ":$dead" refuse vanish; do
    use_display "$display"
    start_viewer "$folder"
    expect_exit "$VIEWER_PID" 2
    viewer_stderr | grep -q "^Ombrix: cannot open the display ${DISPLAY:+\"$DISPLAY\"}" ||
        fail "viewer, DISPLAY $display: $(viewer_stderr)"
    if [ -n "$FAKE_X_PID" ]; then
        expect_probe_then_refusal "viewer" "$display"
        stop_fake_display
    fi
done

# The tools answer an error with a box only without a terminal (stdin and stderr redirected).
bin=$(dirname "$OMBRIX_BIN")
odd="$E2E_TMP/tools-"$'\xff'
mkdir -p "$odd"
cp "$bin/OmbrixAttach" "$odd/"
# tool command | what its stderr line holds
tool_cases=(
    "$bin/OmbrixDetach|Error 255: Key Doesn't Exist"
    "$odd/OmbrixAttach|not UTF-8"
)
for display in refuse vanish; do
    for entry in "${tool_cases[@]}"; do
        tool=${entry%%|*} line=${entry#*|}
        use_display "$display"
        code=0
        "$tool" </dev/null >/dev/null 2>"$E2E_TMP/tool.err" || code=$?
        [ "$code" -eq 1 ] || fail "$(basename "$tool"), DISPLAY $display: exit $code: $(cat "$E2E_TMP/tool.err")"
        grep -qF -- "$line" "$E2E_TMP/tool.err" || fail "$(basename "$tool"), DISPLAY $display: $(cat "$E2E_TMP/tool.err")"
        expect_probe_then_refusal "$(basename "$tool")" "$display"
        stop_fake_display
    done
done
e2e_pass
