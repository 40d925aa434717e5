#!/usr/bin/env bash
# A settings file that is no regular INI file ends the start with a message naming it, at
# once (a FIFO must not hang it), and is left as it was. A settings file that is a symlink
# is read through, but OK in the options dialog refuses to replace it.
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_folder pics)
picture "$folder/a.bmp" 200 100 red
conf=$(settings_file)
mkdir -p "$(dirname "$conf")"

# state PATH: what lies there, without following a link.
state() { stat -c '%F %s %Y' "$1"; [ -f "$1" ] && [ ! -L "$1" ] && md5sum <"$1"; true; }

for kind in fifo random devnull; do
    rm -rf "$conf"
    case $kind in
        fifo) mkfifo "$conf" ;;
        random) head -c 4096 /dev/urandom >"$conf" ;;
        devnull) ln -s /dev/null "$conf" ;;
    esac
    before=$(state "$conf")
    start_viewer "$folder"
    box=$(wait_window "Ombrix")
    xdotool search --onlyvisible --name '^Ombrix 1.0$' >/dev/null 2>&1 && fail "$kind: the show's window appeared"
    key_to "$box" Return
    expect_exit "$VIEWER_PID" 2
    viewer_stderr | grep -qF "settings file $conf (" || fail "$kind: stderr does not name the file: $(viewer_stderr)"
    [ "$(state "$conf")" = "$before" ] || fail "$kind: the settings file changed"
done

# A linked settings file: its values are used, and OK leaves both the link and its target.
rm -rf "$conf"
target="$E2E_TMP/dotfiles.conf"
printf '[Settings]\nDelay=0\nBackColor=65280\n' >"$target"
ln -s "$target" "$conf"
before=$(state "$target")
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 5 5 00ff00
reveal_bar
xdotool mousemove $((SCREEN_W - 121 + 24 * 3 + 12)) 12 click 1
dialog=$(wait_window "Ombrix Options")
key_to "$dialog" Return
box=$(wait_window "Ombrix")
key_to "$box" Return
expect_exit "$VIEWER_PID" 2
viewer_stderr | grep -qF "settings file $conf (it is a symbolic link)" || fail "stderr: $(viewer_stderr)"
[ -L "$conf" ] || fail "the link was replaced"
[ "$(state "$target")" = "$before" ] || fail "the link's target changed"
e2e_pass
