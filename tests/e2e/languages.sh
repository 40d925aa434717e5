#!/usr/bin/env bash
# The viewer speaks the language of the user's session: German and French messages, English
# in the C locale and for a language it has no catalogue for. The message box's text is read
# back through the X selection. The desktop entry with its translations stays valid.
source "$(dirname "$0")/lib.sh"
e2e_begin

command -v xclip >/dev/null || fail "xclip is missing (scripts/install-deps)"
unset LC_ALL LC_MESSAGES LANGUAGE

# box_text: the viewer's message box text, selected as a user selects it (a triple click on
# the text selects its paragraph) and read from the X selection; then the box is answered.
box_text() {
    local box deadline=$((SECONDS + 30)) text="" _
    box=$(wait_window "Ombrix" 60)
    printf '' | xclip -selection primary -i
    while [ -z "$text" ]; do
        [ $SECONDS -lt $deadline ] || fail "the box's text could not be selected"
        xdotool mousemove --window "$box" 80 18 click --repeat 3 --delay 80 1
        for _ in $(seq 20); do
            text=$(xclip -o -selection primary -t UTF8_STRING 2>/dev/null || true)
            [ -n "$text" ] && break
            sleep 0.1
        done
    done
    printf '%s\n' "$text"
    key_to "$box" Return
}

empty=$(new_folder empty)
touch "$empty/notes.txt"
broken=$(new_folder broken)
: >"$broken/zero.jpg"

# LANG|LANGUAGE|message of an empty folder|report of a damaged picture up to its path
while IFS='|' read -r lang language message report; do
    export LANG="$lang"
    if [ -n "$language" ]; then export LANGUAGE="$language"; else unset LANGUAGE; fi

    start_viewer "$empty"
    text=$(box_text)
    expect_exit "$VIEWER_PID" 1 30
    printf '%s\n' "$text" | grep -qxF "$message" || fail "$lang: the box reads: $text"

    start_viewer "$broken"
    text=$(box_text)
    expect_exit "$VIEWER_PID" 2 30
    printf '%s\n' "$text" | grep -qF "$report $broken/zero.jpg (" || fail "$lang: the box reads: $text"
    grep -qF "$report $broken/zero.jpg (" "$E2E_TMP/viewer.err" || fail "$lang: stderr: $(viewer_stderr)"
done <<'EOF'
de_DE.UTF-8|de|In diesem Ordner wurden keine Bilder gefunden!|Fehler 481: Ungültiges Bild:
fr_FR.UTF-8||Aucune image trouvée dans ce dossier !|Erreur 481 : Image incorrecte :
C||No pictures found in this directory!|Error 481: Invalid picture:
xx_XX.UTF-8|xx|No pictures found in this directory!|Error 481: Invalid picture:
EOF

entry="$(dirname "$0")/../../packaging/org.ombrix.Ombrix.desktop"
for key in 'GenericName[de]' 'GenericName[fr]' 'Comment[de]' 'Comment[fr]'; do
    grep -qF "$key=" "$entry" || fail "the desktop entry lacks $key"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry is not valid"
else
    echo "desktop-file-validate is not installed: the entry's validity is not checked"
fi
e2e_pass
