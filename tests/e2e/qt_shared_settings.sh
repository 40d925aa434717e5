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
xdotool windowactivate --sync "$chooser" 2>/dev/null || true
xdotool key Return
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 ff0000

BAR_X=$((SCREEN_W - 121))
xdotool mousemove 300 500; sleep 0.2; xdotool mousemove 340 520
wait_pixel $((BAR_X + 2)) 22 ffffff 3
xdotool mousemove $((BAR_X + 24 * 3 + 12)) 12 click 1
dialog=$(wait_window "Ombrix Options")
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
# From the first check box to the swatch, which opens the colour chooser.
xdotool key Tab Tab Tab Tab Tab space
colours=$(wait_window "Select Color")
xdotool windowactivate --sync "$colours" 2>/dev/null || true
xdotool key alt+a Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Select Color$' >/dev/null 2>&1 || break; sleep 0.1; done
# Without a window manager nothing hands the focus back to the options dialog.
xdotool windowfocus --sync "$dialog"
xdotool key alt+o
for _ in $(seq 50); do grep -q BackColor "$(settings_file)" 2>/dev/null && break; sleep 0.1; done
grep -q '^BackColor=0$' "$(settings_file)" || fail "options not saved: $(cat "$(settings_file)" 2>&1)"
xdotool key Escape
expect_exit "$VIEWER_PID" 0

cmp "$E2E_TMP/before.conf" "$shared" || fail "QtProject.conf changed: $(diff "$E2E_TMP/before.conf" "$shared")"
left=$(cd "$XDG_CONFIG_HOME" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./Ombrix/Ombrix.conf ./QtProject.conf " ] || fail "files left in the config folder: $left"
e2e_pass
