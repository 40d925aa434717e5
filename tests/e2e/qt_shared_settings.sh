#!/usr/bin/env bash
# The folder chooser and the colour chooser used for real, a custom colour added, then the
# show ended: the QtProject.conf that every Qt program of the user shares is byte-for-byte
# as it was, and the viewer's own settings file is all it leaves in the config folder.
source "$(dirname "$0")/lib.sh"
e2e_begin

picture "$HOME/1.bmp" 300 200 red
shared="$XDG_CONFIG_HOME/QtProject.conf"
printf '%s\n' '; kept by another program' '[Qt]' 'customColors\0 = 4294901760' 'customColors\1=4278255360' '' \
    '[FileDialog]' 'history=file:///srv/photos' 'lastVisited=file:///srv/photos' >"$shared"
cp "$shared" "$E2E_TMP/before.conf"

# No folder on the command line: the chooser opens on the home folder; Enter takes it.
start_viewer
chooser=$(wait_window "Ombrix")
key_to "$chooser" Return
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 ff0000

reveal_bar
xdotool mousemove $((BAR_X + 24 * 3 + 12)) 12 click 1
dialog=$(wait_window "Ombrix Options")
# From the first check box to the swatch, which opens the colour chooser.
key_to "$dialog" Tab Tab Tab Tab Tab space
colours=$(wait_window "Select Color")
key_to "$colours" alt+a Return
deadline=$((SECONDS + 20))
while xdotool search --onlyvisible --name '^Select Color$' >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "the colour chooser stayed open"
    sleep 0.1
done
# Without a window manager nothing hands the focus back to the options dialog.
key_to "$dialog" alt+o
wait_file_holds "$(settings_file)" BackColor
grep -q '^BackColor=0$' "$(settings_file)" || fail "options not saved: $(cat "$(settings_file)" 2>&1)"
xdotool key Escape
expect_exit "$VIEWER_PID" 0

cmp "$E2E_TMP/before.conf" "$shared" || fail "QtProject.conf changed: $(diff "$E2E_TMP/before.conf" "$shared")"
left=$(cd "$XDG_CONFIG_HOME" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./Ombrix/Ombrix.conf ./QtProject.conf " ] || fail "files left in the config folder: $left"
e2e_pass
