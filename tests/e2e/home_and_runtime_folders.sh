#!/usr/bin/env bash
# The user's folders by the XDG rules: a relative XDG_RUNTIME_DIR counts as unset, so the
# viewer takes its single-instance lock in the private fallback folder instead of stopping;
# without HOME the viewer and the tools find the home in the password database (never "/"),
# and relative XDG_CONFIG_HOME and XDG_DATA_HOME count as unset too. The password database's
# home is a folder of this test's, mounted over the real one in a mount namespace of its own
# (root only), so that nothing reaches the real home.
source "$(dirname "$0")/lib.sh"
e2e_begin

bin=$(dirname "$OMBRIX_BIN")
folder=$(new_folder pics)
picture "$folder/a.bmp" 200 100 red
export TMPDIR="$E2E_TMP/tmp"
workdir="$E2E_TMP/started-here"
mkdir -p "$TMPDIR" "$workdir"
cd "$workdir"

# A relative runtime folder, which does not exist below where the viewer starts.
settings "Delay=0"
XDG_RUNTIME_DIR=run "$OMBRIX_BIN" "$folder" >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
VIEWER_PID=$!
wait_window "Ombrix 1.0" >/dev/null
[ -e "$TMPDIR/Ombrix-$(id -u)/Ombrix.lock" ] || fail "the lock is not in the fallback folder"
[ -z "$(ls -A "$workdir")" ] || fail "something was made where the viewer started: $(ls -A "$workdir")"
xdotool key Escape
expect_exit "$VIEWER_PID" 0

if [ "$(id -u)" -ne 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
    skip_check "the cases without HOME (they need root and a mount namespace)"
    e2e_pass
fi
user_home=$(getent passwd "$(id -u)" | cut -d: -f6)
[ -d "$user_home" ] || fail "the password database names no home folder: $user_home"
home="$E2E_TMP/password-home"
mkdir -p "$home/.config/Ombrix"
# in_home COMMAND...: runs COMMAND with the test's folder standing at the password database's
# home, HOME and XDG_DATA_HOME unset and XDG_CONFIG_HOME relative. Nothing runs when the
# mount fails.
in_home() {
    unshare -m --propagation private sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$home" "$user_home" \
        env -u HOME -u XDG_DATA_HOME XDG_CONFIG_HOME=.config "$@"
}

# The viewer reads its settings there: a blue background.
printf '[Settings]\nDelay=0\nBackColor=16711680\n' >"$home/.config/Ombrix/Ombrix.conf"
in_home "$OMBRIX_BIN" "$folder" >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
VIEWER_PID=$!
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 5 5 0000ff
xdotool key Escape
expect_exit "$VIEWER_PID" 0

# The tools publish there and remove it all again, the settings with it.
in_home "$bin/OmbrixAttach" </dev/null 2>"$E2E_TMP/tool.err" || fail "OmbrixAttach: $(cat "$E2E_TMP/tool.err")"
[ -f "$home/.local/share/nautilus/scripts/View in Slideshow" ] ||
    fail "not published in the password database's home: $(cd "$home" && find . | sort)"
in_home "$bin/OmbrixDetach" </dev/null 2>"$E2E_TMP/tool.err" || fail "OmbrixDetach: $(cat "$E2E_TMP/tool.err")"
left=$(cd "$home" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./.config ./.local ./.local/share " ] || fail "left in the home: $left"
[ -z "$(ls -A "$workdir")" ] || fail "something was made where the tools started: $(ls -A "$workdir")"
e2e_pass
