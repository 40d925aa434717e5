#!/usr/bin/env bash
# Runs every Wine end-to-end case of Ombrix.exe against BUILD (a 64-bit Windows build folder):
# one Xvfb and one Wine prefix shared by all cases, a test HOME whose sound goes to a null
# device so that movies with sound play, and the Wine server stopped at the end.
# Usage: tests/win32/run.sh BUILD [CASE...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
source "$here/../../scripts/lib/xvfb.sh"

export OMBRIX_EXE="$build/bin/Ombrix.exe" WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" E2E_SHOTS="$build/e2e-shots"
export HOME="$build/e2e-home"
mkdir -p "$HOME" "$E2E_SHOTS"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
unset WAYLAND_DISPLAY

run_dir=$(mktemp -d)
XVFB_PID=""
finish() {
    wineserver -k >/dev/null 2>&1 </dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$run_dir"
}
trap finish EXIT
start_xvfb "$run_dir" 1024x768

# The server and the prefix start once, detached from our pipes; no crash dialog waits for a click.
wineserver -p >/dev/null 2>&1 </dev/null || true
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null

cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=("$here"/[a-z]*.sh)
failed=()
for case in "${cases[@]}"; do
    [ "$(basename "$case")" = lib.sh ] && continue
    [ "$(basename "$case")" = run.sh ] && continue
    if ! bash ${W32_TRACE:+-x} "$case"; then failed+=("$(basename "$case" .sh)"); fi
    # Nothing of one case may linger into the next.
    wine taskkill /f /im Ombrix.exe >/dev/null 2>&1 </dev/null || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Wine end-to-end cases failed: ${failed[*]}" >&2
    exit 1
fi
echo "All Wine end-to-end cases passed."
