#!/usr/bin/env bash
# The folder-command tools when things go wrong: a display that cannot be opened, a tools
# folder whose name is not UTF-8, folders that cannot be written and a full disk. Each
# failure is reported naming the file and what happened, with exit 1, and what is still on
# disk stays listed. The read-only folders and the full disk are mounts in a private mount
# namespace (unshare), so that they bind root too.
source "$(dirname "$0")/lib.sh"
e2e_begin

bin=$(dirname "$OMBRIX_BIN")
attach="$bin/OmbrixAttach"
detach="$bin/OmbrixDetach"
own="$XDG_DATA_HOME/Ombrix"
unshare -rm true || fail "unshare -rm is needed to make folders read-only for root as well"

# Runs a tool without a terminal or display, stderr to $E2E_TMP/err; its exit code in $code.
run() {
    code=0
    env -u DISPLAY "$@" </dev/null 2>"$E2E_TMP/err" || code=$?
}
# Runs a tool with `folder` mounted read-only.
run_read_only() {
    local folder=$1
    shift
    run unshare -rm sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
        sh "$folder" "$@"
}
expect_failure() {
    [ "$code" -eq 1 ] || fail "$1: exit $code, stderr: $(cat "$E2E_TMP/err")"
    local pattern
    for pattern in "${@:2}"; do
        grep -qF -- "$pattern" "$E2E_TMP/err" || fail "$1: no \"$pattern\" in: $(cat "$E2E_TMP/err")"
    done
}
published() { find "$XDG_DATA_HOME" -path "$own" -prune -o \( -type f -o -type l \) -print | sort; }

# A display that cannot be opened: the error line on stderr, no abort.
dead_display=":$((40000 + RANDOM))"
code=0
DISPLAY=$dead_display "$detach" </dev/null 2>"$E2E_TMP/err" || code=$?
expect_failure "detach on a dead display" "Error 255: Key Doesn't Exist"

# A tools folder whose name is not UTF-8 publishes nothing.
odd="$E2E_TMP/tools-"$'\xff\xfe'
mkdir -p "$odd"
cp "$attach" "$odd/"
run "$odd/OmbrixAttach"
expect_failure "attach from a folder that is not UTF-8" "Error 5: Invalid procedure call or argument" "not UTF-8"
[ -z "$(published)" ] || fail "published from a folder that is not UTF-8: $(published)"
grep -qs "View in Slideshow" "$own/classes.reg" && fail "the verb was stored"

# A tools folder whose path holds "%" cannot be expressed in a menu file: refused before
# anything is made, not even the store's folder; with a verb already published, nothing of
# it changes either.
state() { find "$XDG_DATA_HOME" -exec stat -c '%n %s %y' {} + | sort; }
for name in 'tools-50%' 'tools-%1 $(touch pwned)' 'tools-%f'; do
    odd="$E2E_TMP/$name"
    mkdir -p "$odd"
    cp "$attach" "$odd/"
    for before in none other; do
        rm -rf "$XDG_DATA_HOME"
        mkdir -p "$XDG_DATA_HOME"
        [ "$before" = other ] && { run "$attach"; [ "$code" -eq 0 ] || fail "attach: $(cat "$E2E_TMP/err")"; }
        snapshot=$(state)
        run "$odd/OmbrixAttach"
        expect_failure "attach from $name ($before)" "Error 5: Invalid procedure call or argument" \
            "cannot be published safely" "nothing was changed"
        [ "$(state)" = "$snapshot" ] || fail "attach from $name ($before) changed: $(diff <(echo "$snapshot") <(state))"
        [ -e "$odd/pwned" ] || [ -e pwned ] && fail "a command in the folder name ran"
    done
done
rm -rf "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"

# A menu folder that cannot be written: detach names the file it could not remove, removes
# the others and keeps the one left in the list; a later attach and detach clear it.
run "$attach"
[ "$code" -eq 0 ] || fail "attach: $(cat "$E2E_TMP/err")"
kde=$(ls "$XDG_DATA_HOME"/kio/servicemenus/ombrix-*.desktop)
run_read_only "$XDG_DATA_HOME/kio/servicemenus" "$detach"
expect_failure "detach with a read-only menu folder" "Error 75: Path/File access error" "cannot delete $kde: Read-only file system"
[ "$(published)" = "$kde" ] || fail "after a failed removal: $(published)"
grep -qxF "kio/servicemenus/$(basename "$kde")" "$own/published.list" || fail "the list forgot $kde"
run "$attach"
run "$detach"
[ "$code" -eq 0 ] && [ -z "$(published)" ] || fail "a later detach left: $(published) $(cat "$E2E_TMP/err")"

# A store that cannot be written is no missing key.
run "$attach"
run_read_only "$own" "$detach"
expect_failure "detach with a read-only store" "$own/" "Read-only file system"
grep -q "Key Doesn't Exist" "$E2E_TMP/err" && fail "an unwritable store reported as a missing key"
[ -n "$(published)" ] || fail "the published files went with a store that kept the verb"
run "$detach"

# A full disk is called so, never access denied.
mkdir -p "$own"
run unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && { dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null; exec "$2"; }' \
    sh "$own" "$attach"
expect_failure "attach on a full disk" "$own/classes.reg: No space left on device"
grep -qi "denied" "$E2E_TMP/err" && fail "a full disk reported as denied access"
e2e_pass
