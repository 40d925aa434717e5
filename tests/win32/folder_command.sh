#!/usr/bin/env bash
# OmbrixAttach registers "View in Slideshow" for folders; the shell's way of starting it (the
# registered command line with the folder in place of %1, quoted) shows that folder, also one
# whose name holds blanks; OmbrixDetach then removes the viewer's settings and the command.
source "$(dirname "$0")/driver.sh"
e2e_begin

RED=ff0000 BLUE=0000ff
VERB='HKEY_CLASSES_ROOT\Folder\shell\View in Slideshow'
settings "Delay=0" "BackColor=16711680"
wine "$WIN32_TOOLS/OmbrixAttach.exe" </dev/null >/dev/null 2>&1 || fail "OmbrixAttach failed"
command=$(wine reg query "$VERB\\command" /ve </dev/null 2>/dev/null | tr -d '\r' | grep -i 'REG_SZ' || true)
case $command in
    *'Ombrix.exe'*'"%1"'*) ;;
    *) fail "registered command: $command" ;;
esac

for name in plain "with blanks"; do
    folder=$(new_folder "$name")
    picture "$folder/1.bmp" 200 200 red
    wine "$WIN32_TOOLS/run_folder_command.exe" "$(winpath "$folder")" </dev/null >/dev/null 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
    wait_viewer
    wait_screen 30 "512 384 $RED entry" "5 5 $BLUE stored-background"
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0 30
done

wine "$WIN32_TOOLS/OmbrixDetach.exe" </dev/null >/dev/null 2>&1 || fail "OmbrixDetach failed"
wine reg query 'HKEY_CURRENT_USER\Software\Ombrix' </dev/null >/dev/null 2>&1 && fail "the viewer's settings are still there"
wine reg query "$VERB" </dev/null >/dev/null 2>&1 && fail "the folder command is still there"
e2e_pass
