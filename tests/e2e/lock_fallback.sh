#!/usr/bin/env bash
# Without XDG_RUNTIME_DIR the single-instance lock lives in a private folder of the user's
# own in the temporary folder. A name there that another user made first, or that others
# may enter, is reported rather than silently keeping the viewer from starting; so is a
# lock that cannot be opened at all.
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_folder pics)
picture "$folder/a.bmp" 200 100 red
settings "Delay=0"

# Starts the viewer, confirms its error box and expects exit 2 with a report naming LOCK.
expect_lock_refused() {
    start_viewer "$folder"
    local box
    box=$(wait_window "Ombrix")
    key_to "$box" Return
    expect_exit "$VIEWER_PID" 2
    viewer_stderr | grep -qF "lock $1 (" || fail "$2: $(viewer_stderr)"
}

# A lock that cannot be opened is reported, not taken as "no other viewer".
mkdir "$XDG_RUNTIME_DIR/Ombrix.lock"
expect_lock_refused "$XDG_RUNTIME_DIR/Ombrix.lock" "unopenable lock"

unset XDG_RUNTIME_DIR
export TMPDIR="$E2E_TMP/tmp"
lock_folder="$TMPDIR/Ombrix-$(id -u)"
# OWNER:KIND; another user's rows need root to hand the name to that user.
rows=(":file" ":open-folder" ":symlink")
if [ "$(id -u)" -eq 0 ]; then rows+=("nobody:folder" "nobody:file"); else skip_check "another user's rows (they need root)"; fi

for planted in "${rows[@]}"; do
    owner=${planted%%:*} kind=${planted#*:}
    rm -rf "$TMPDIR"; mkdir -p "$TMPDIR"
    case $kind in
        folder) mkdir -m 700 "$lock_folder" ;;
        file) : >"$lock_folder" ;;
        open-folder) mkdir -m 777 "$lock_folder" ;;
        symlink) mkdir -m 700 "$E2E_TMP/mine" && ln -s "$E2E_TMP/mine" "$lock_folder" ;;
    esac
    [ -n "$owner" ] && chown -h "$owner" "$lock_folder"
    expect_lock_refused "$lock_folder" "$planted"
done

# Nothing planted: the folder is made private, and a second start ends at once with 0.
rm -rf "$TMPDIR"; mkdir -p "$TMPDIR"
start_viewer "$folder"
wait_window "Ombrix 1.0" >/dev/null
[ "$(stat -c '%a %u' "$lock_folder")" = "700 $(id -u)" ] || fail "lock folder: $(stat -c '%a %u' "$lock_folder")"
"$OMBRIX_BIN" "$folder" &
second=$!
expect_exit "$second" 0 5
expect_running "$VIEWER_PID" "the second start disturbed the first"
e2e_pass
