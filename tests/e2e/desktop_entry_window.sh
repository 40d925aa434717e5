#!/usr/bin/env bash
# The desktop entry validates, asks for start-up notification, and names in StartupWMClass the
# class the viewer's window really carries (WM_CLASS), so that a launcher or task bar ties
# the window to the entry. Launched with a folder, as when one is dropped on the launcher, it
# shows that folder; its Extras action opens the extras dialog.
source "$(dirname "$0")/lib.sh"
e2e_begin

entry="$(dirname "$0")/../../packaging/org.ombrix.Ombrix.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'StartupNotify=true' "$entry" || fail "no StartupNotify=true"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "no StartupWMClass"

work=$(new_folder work)
picture "$work/a.bmp" 200 200 red
settings "Delay=0"
start_viewer "$work"
window=$(wait_window "Ombrix 1.0")
wait_pixel 512 384 ff0000
# WM_CLASS(STRING) = "instance", "class"
shown=$(xprop -id "$window" WM_CLASS) || fail "xprop failed"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p' <<<"$shown")
[ "$class" = "$wm_class" ] || fail "StartupWMClass=$wm_class, the window's WM_CLASS: $shown"
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# The entry's programs as a launcher finds them: by name on PATH. GLib appends a file to an
# Exec line without a field code; other launchers pass nothing, hence the check of %f.
grep -qx 'Exec=Ombrix %f' "$entry" || fail "the entry's Exec takes no dropped folder"
path_bin=$(new_folder path-bin)
ln -s "$OMBRIX_BIN" "$path_bin/Ombrix"
dropped=$(new_folder "dropped folder")
picture "$dropped/a.bmp" 200 200 blue
PATH="$path_bin:$PATH" gio launch "$entry" "$dropped" 2>"$E2E_TMP/gio.err" || fail "gio launch: $(cat "$E2E_TMP/gio.err")"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 0000ff
xdotool key Escape
wait_gone "Ombrix 1.0"

grep -qx 'Actions=extras;' "$entry" || fail "no Actions=extras;"
action_exec=$(sed -n '/^\[Desktop Action extras\]$/,/^\[/s/^Exec=//p' "$entry")
[ "$action_exec" = "Ombrix --extras" ] || fail "the Extras action runs: $action_exec"
read -r -a words <<<"$action_exec"
PATH="$path_bin:$PATH" OMBRIX_BIN="${words[0]}" start_viewer "${words[@]:1}"
dialog=$(wait_window "Ombrix Extras")
key_to "$dialog" Escape
expect_exit "$VIEWER_PID" 0
e2e_pass
