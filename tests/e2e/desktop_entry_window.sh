#!/usr/bin/env bash
# The desktop entry validates, asks for start-up notification, and names in StartupWMClass the
# class the viewer's window really carries (WM_CLASS), so that a launcher or task bar ties
# the window to the entry.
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
e2e_pass
