#!/usr/bin/env bash
# Without a runtime folder, and with TMPDIR unset, empty, relative or naming no folder, the
# single-instance lock and the toolkit's runtime folder go to a private folder under /tmp, and
# nothing lands in the root folder: not from the viewer, not from a tool's error box. The
# programs run in a mount namespace whose /tmp is the test's own (so that another viewer's
# lock in the real /tmp is neither seen nor touched), and the root folder is listed before
# and after each run. Root only: skipped otherwise.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
    echo "SKIP: not root, or no mount namespace here"
    exit 77
fi
e2e_begin

folder=$(new_folder pics)
picture "$folder/a.bmp" 200 100 red
settings "Delay=0"
private_tmp="$E2E_TMP/private-tmp"
workdir="$E2E_TMP/started-here"
mkdir -p "$private_tmp/$(basename "$E2E_TMP")" "$workdir"
cd "$workdir"

# in_private_tmp COMMAND...: runs COMMAND (in the same process) with private_tmp standing at
# /tmp, the test's own folder still at its place in it, and no runtime folder.
in_private_tmp() {
    unshare -m --propagation private sh -c \
        'mount --bind "$1" "$2/$3" && mount --rbind "$2" /tmp && shift 3 && exec "$@"' \
        sh "$E2E_TMP" "$private_tmp" "$(basename "$E2E_TMP")" env -u XDG_RUNTIME_DIR "$@"
}

# The programs run from the test's own folder, which stays in its place inside the private
# /tmp: a build under /tmp would be hidden by it.
programs="$E2E_TMP/programs"
mkdir -p "$programs"
cp "$OMBRIX_BIN" "$(dirname "$OMBRIX_BIN")/OmbrixDetach" "$programs/"

lock_folder="$private_tmp/Ombrix-0"
# case | how TMPDIR is given to env
cases=(
    "unset|-u TMPDIR"
    "empty|TMPDIR="
    "relative|TMPDIR=tmp"
    "naming no folder|TMPDIR=/no/such/folder"
)
for row in "${cases[@]}"; do
    IFS='|' read -r what tmpdir <<<"$row"
    read -ra tmpdir <<<"$tmpdir"
    rm -rf "$lock_folder"
    root_before=$(ls -A /)

    in_private_tmp "${tmpdir[@]}" "$programs/$(basename "$OMBRIX_BIN")" "$folder" >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
    wait_window "Ombrix 1.0" >/dev/null
    [ -e "$lock_folder/Ombrix.lock" ] || fail "TMPDIR $what: no lock in /tmp/Ombrix-0: $(viewer_stderr)"
    [ "$(stat -c '%a %u' "$lock_folder")" = "700 0" ] || fail "TMPDIR $what: $(stat -c '%a %u' "$lock_folder")"
    xdotool key Escape
    expect_exit "$VIEWER_PID" 0

    in_private_tmp "${tmpdir[@]}" "$programs/OmbrixDetach" --bogus </dev/null \
        >"$E2E_TMP/tool.out" 2>"$E2E_TMP/tool.err" &
    tool_pid=$!
    box=$(wait_window "OmbrixDetach")
    key_to "$box" Return
    expect_exit "$tool_pid" 1

    [ "$(ls -A /)" = "$root_before" ] ||
        fail "TMPDIR $what: made in the root folder: $(comm -13 <(echo "$root_before") <(ls -A /) | tr '\n' ' ')"
    left=$(ls -A "$private_tmp" | grep -vxF -e "$(basename "$E2E_TMP")" -e Ombrix-0 | tr '\n' ' ' || true)
    [ -z "$left" ] || fail "TMPDIR $what: the toolkit made its own runtime folder: $left"
    [ -z "$(ls -A "$workdir")" ] || fail "TMPDIR $what: made where the programs started: $(ls -A "$workdir")"
done
e2e_pass
