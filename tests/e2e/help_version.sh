#!/usr/bin/env bash
# --help, -h and --version as the whole command line print to stdout and exit 0 without a
# display; a folder of that name in the current folder is still shown.
source "$(dirname "$0")/lib.sh"
e2e_begin

for option in --help -h; do
    out=$(env -u DISPLAY "$OMBRIX_BIN" "$option" 2>"$E2E_TMP/err") || fail "$option exited $?"
    [[ "$out" == "Usage: Ombrix [FOLDER]"* ]] || fail "$option printed: $out"
    [ -s "$E2E_TMP/err" ] && fail "$option wrote to stderr: $(cat "$E2E_TMP/err")"
done
out=$(env -u DISPLAY "$OMBRIX_BIN" --version) || fail "--version exited $?"
[[ "$out" =~ ^Ombrix\ [0-9]+\.[0-9]+(\.[0-9]+)*$ ]] || fail "--version printed: $out"
code=0
env -u DISPLAY "$OMBRIX_BIN" --help >/dev/full 2>/dev/null || code=$?
[ "$code" -eq 1 ] || fail "a failed write of the help exited $code"

work=$(new_folder work)
mkdir "$work/--version"
picture "$work/--version/a.bmp" 200 200 red
settings "Delay=0"
cd "$work"
start_viewer --version
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 ff0000
[ -s "$E2E_TMP/viewer.out" ] && fail "the viewer printed: $(cat "$E2E_TMP/viewer.out")"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
e2e_pass
