#!/usr/bin/env bash
# OmbrixAttach registers "View in Slideshow" among the current user's classes (not the
# machine's); the shell's way of starting it (the registered command line with the folder in
# place of %1, quoted) shows that folder, also one whose name holds blanks; OmbrixDetach then
# removes the viewer's settings, the command and the emptied keys above it. Once from the
# build's folder and once from a copy in a folder named outside any ANSI code page, whose
# path reaches the registry unchanged. A registry that refuses the write makes OmbrixAttach
# fail with the refused key and the system's reason.
source "$(dirname "$0")/driver.sh"
e2e_begin

RED=ff0000 BLUE=0000ff
CLASSES='HKEY_CURRENT_USER\Software\Classes'
VERB="$CLASSES\\Folder\\shell\\View in Slideshow"

# registered_command: the command's value line as the registry exports it (the file is
# UTF-16, so no code page stands between the registry and the comparison).
registered_command() {
    local file="$E2E_TMP/command.reg"
    rm -f "$file"
    wine reg export "$VERB\\command" "$(winpath "$file")" /y </dev/null >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | grep '^@=' || true
}

# reg_escaped TEXT: TEXT as a .reg file writes a string (backslash and quote escaped).
reg_escaped() { local text=${1//\\/\\\\}; echo "${text//\"/\\\"}"; }

# No per-user folder classes before: the volatile key below must be the only one there.
wine reg delete "$CLASSES\\Folder" /f </dev/null >/dev/null 2>&1 || true
copy=$(new_folder "ツール")
cp "$WIN32_TOOLS/Ombrix.exe" "$WIN32_TOOLS/OmbrixAttach.exe" "$WIN32_TOOLS/OmbrixDetach.exe" "$copy/" ||
    fail "cannot copy the programs into $copy"
for tools in "$WIN32_TOOLS" "$copy"; do
    settings "Delay=0" "BackColor=16711680"
    wine "$(winpath "$tools")\\OmbrixAttach.exe" </dev/null >/dev/null 2>&1 || fail "OmbrixAttach from $tools failed"
    expected="@=\"$(reg_escaped "$(winpath "$tools")\\Ombrix.exe \"%1\"")\""
    [ "$(registered_command)" = "$expected" ] || fail "registered command: $(registered_command), expected $expected"
    wine reg query 'HKEY_LOCAL_MACHINE\Software\Classes\Folder\shell\View in Slideshow' </dev/null >/dev/null 2>&1 &&
        fail "the command went to the machine's classes"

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

    wine "$(winpath "$tools")\\OmbrixDetach.exe" </dev/null >/dev/null 2>&1 || fail "OmbrixDetach from $tools failed"
    wine reg query 'HKEY_CURRENT_USER\Software\Ombrix' </dev/null >/dev/null 2>&1 && fail "the viewer's settings are still there"
    wine reg query "$VERB" </dev/null >/dev/null 2>&1 && fail "the folder command is still there"
    # The keys above it were made by attach and hold nothing else now.
    wine reg query "$CLASSES\\Folder" </dev/null >/dev/null 2>&1 && fail "the emptied Folder keys are still there"
done

# A volatile verb key: the registry refuses the lasting command key below it.
wine "$WIN32_TOOLS/make_volatile_key.exe" 'Software\Classes\Folder\shell\View in Slideshow' </dev/null ||
    fail "cannot make the volatile key"
code=0
wine "$WIN32_TOOLS/OmbrixAttach.exe" </dev/null >/dev/null 2>"$E2E_TMP/attach.err" || code=$?
wine reg delete "$CLASSES\\Folder" /f </dev/null >/dev/null 2>&1 || fail "cannot remove the keys left by the refused write"
[ "$code" -eq 1 ] || fail "OmbrixAttach ended with $code after a refused write"
grep -qF "cannot create $VERB\\command: " "$E2E_TMP/attach.err" && grep -qF "(error 1021)" "$E2E_TMP/attach.err" ||
    fail "OmbrixAttach's report: $(cat "$E2E_TMP/attach.err")"
e2e_pass
