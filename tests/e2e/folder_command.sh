#!/usr/bin/env bash
# OmbrixAttach publishes "View in Slideshow" for the file managers without changing the
# default folder handler; the published command starts the viewer through a real
# desktop-entry launcher on a folder whose path holds blanks and quotes; OmbrixDetach
# removes it, the settings and its own store, and a second run reports 255.
source "$(dirname "$0")/lib.sh"
e2e_begin

bin=$(dirname "$OMBRIX_BIN")
app="$E2E_TMP/my apps"
mkdir -p "$app"
cp "$OMBRIX_BIN" "$bin/OmbrixAttach" "$bin/OmbrixDetach" "$app/"
applications="$XDG_DATA_HOME/applications"
mkdir -p "$applications"
handlers() { gio mime inode/directory 2>&1; }

# Attach must not change which program opens a folder, with or without another handler.
for other in none installed; do
    if [ "$other" = installed ]; then
        printf '[Desktop Entry]\nType=Application\nName=Files\nExec=true %%U\nMimeType=inode/directory;\n' \
            >"$applications/files.desktop"
        update-desktop-database "$applications"
    fi
    before=$(handlers)
    "$app/OmbrixAttach" || fail "OmbrixAttach failed"
    [ "$(handlers)" = "$before" ] || fail "the folder handlers changed ($other): $(handlers)"
done

menu=$(ls "$XDG_DATA_HOME"/kio/servicemenus/ombrix-*.desktop)
for published in "$menu" "$XDG_DATA_HOME"/kservices5/ServiceMenus/ombrix-*.desktop \
    "$XDG_DATA_HOME"/file-manager/actions/ombrix-*.desktop "$XDG_DATA_HOME"/nemo/actions/ombrix-*.nemo_action \
    "$XDG_DATA_HOME/nautilus/scripts/View in Slideshow"; do
    [ -f "$published" ] || fail "not published: $published"
    grep -q "View in Slideshow\|my apps/Ombrix" "$published" || fail "unexpected content in $published"
done
exec_line=$(sed -n 's/^Exec=//p' "$menu")
[ "$exec_line" = '"'"$app"'/Ombrix" %f' ] || fail "Exec=$exec_line"

# The same Exec in an application entry: valid, and launched by glib as file managers do.
entry="$E2E_TMP/view-in-slideshow.desktop"
printf '[Desktop Entry]\nType=Application\nName=View in Slideshow\nNoDisplay=true\nExec=%s\n' "$exec_line" >"$entry"
desktop-file-validate "$entry" || fail "the Exec line does not validate"

pics="$E2E_TMP/holiday \"best\" 'of' \$HOME & more"
mkdir -p "$pics"
picture "$pics/a.bmp" 200 200 red
settings "Delay=0"
gio launch "$entry" "$pics" 2>"$E2E_TMP/gio.err" &
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 ff0000
VIEWER_PID=$(pgrep -n -f "$app/Ombrix" || true)
xdotool key Escape
deadline=$((SECONDS + 10))
while pgrep -f "$app/Ombrix" >/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the viewer started by gio did not end on Esc"
    sleep 0.1
done

# The Nautilus script takes the chosen folder as its argument.
"$XDG_DATA_HOME/nautilus/scripts/View in Slideshow" "$pics" &
VIEWER_PID=$!
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 ff0000
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# Detach, from a terminal-less run without a display: silent, settings and files gone.
env -u DISPLAY "$app/OmbrixDetach" 2>"$E2E_TMP/detach.err" || fail "OmbrixDetach: $(cat "$E2E_TMP/detach.err")"
[ -s "$E2E_TMP/detach.err" ] && fail "OmbrixDetach printed: $(cat "$E2E_TMP/detach.err")"
[ -e "$(settings_file)" ] && fail "the settings survived"
leftover=$(find "$XDG_DATA_HOME" -name 'ombrix-*' -o -name 'View in Slideshow')
[ -z "$leftover" ] || fail "published files survived: $leftover"
[ -e "$XDG_DATA_HOME/Ombrix" ] && fail "the store survived its last verb: $(ls -A "$XDG_DATA_HOME/Ombrix")"

code=0
env -u DISPLAY "$app/OmbrixDetach" 2>"$E2E_TMP/detach.err" || code=$?
[ "$code" -ne 0 ] || fail "a second detach succeeded"
grep -q "Error 255: Key Doesn't Exist" "$E2E_TMP/detach.err" || fail "stderr: $(cat "$E2E_TMP/detach.err")"

# Without a terminal but with a display, the report is a message box.
"$app/OmbrixDetach" 2>/dev/null &
detach=$!
box=$(wait_window "OmbrixDetach")
key_to "$box" Return
expect_exit "$detach" 1

# Tools in a folder whose name holds a double quote refuse to publish a broken command.
odd="$E2E_TMP/odd\"dir"
mkdir -p "$odd"
cp "$bin/OmbrixAttach" "$odd/"
code=0
env -u DISPLAY "$odd/OmbrixAttach" 2>"$E2E_TMP/attach.err" || code=$?
[ "$code" -eq 1 ] || fail "attach from $odd exited $code"
grep -q "Error 5" "$E2E_TMP/attach.err" || fail "stderr: $(cat "$E2E_TMP/attach.err")"
e2e_pass
