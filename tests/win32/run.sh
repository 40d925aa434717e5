#!/usr/bin/env bash
# Runs every Wine end-to-end case of Ombrix.exe against BUILD (a Windows build folder, x86_64
# or i686): the shared scenarios (tests/scenarios) and the Wine-only cases here, all through
# driver.sh; one Xvfb and one Wine prefix of the build's own (a 32-bit one for i686) shared by
# all cases, a test HOME whose sound goes to a null device so that movies with sound play, and
# the Wine server stopped at the end. Each case's output also goes to BUILD/e2e-logs/CASE.log.
# Usage: tests/win32/run.sh BUILD [CASE...]   (CASE: a case's file)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
source "$here/../../scripts/lib/xvfb.sh"

export OMBRIX_EXE="$build/bin/Ombrix.exe" WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
grep -qx 'OMBRIX_WINDOWS_ARCH:STRING=i686' "$build/CMakeCache.txt" && export WINEARCH=win32
export WINEDLLOVERRIDES="mscoree,mshtml=" E2E_SHOTS="$build/e2e-shots"
export HOME="$build/e2e-home" SCENARIO_DRIVER="$here/driver.sh"
logs="$build/e2e-logs"
mkdir -p "$HOME" "$E2E_SHOTS" "$logs"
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

# start_wine: the server and the prefix, detached from our pipes; no crash dialog waits for a
# click. A server of an earlier run still ending takes the first request with it: so the
# setting is written until it holds.
start_wine() {
    local try
    timeout 60 wineserver -w >/dev/null 2>&1 </dev/null || true
    for try in 1 2 3 4 5; do
        wineserver -p >/dev/null 2>&1 </dev/null || true
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 \
            </dev/null && return 0
        timeout 60 wineserver -w >/dev/null 2>&1 </dev/null || true
    done
    echo "the Wine prefix $WINEPREFIX did not start ($try tries)" >&2
    return 1
}
# stop_wine: every Windows process of the prefix ends with its server, which saves the
# registry on the way; a server that does not stop is killed.
stop_wine() {
    wineserver -k >/dev/null 2>&1 </dev/null || true
    timeout 60 wineserver -w >/dev/null 2>&1 </dev/null || wineserver -k9 >/dev/null 2>&1 </dev/null || true
}
start_wine

# Each case gets a bounded time (W32_CASE_SECONDS): a hung viewer or dialog fails that case
# instead of the whole run, and the group of its processes is killed if it ignores the stop.
limit=${W32_CASE_SECONDS:-240}
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=("$here"/../scenarios/[a-z]*.sh "$here"/[a-z]*.sh)
failed=()
skipped=()
for case in "${cases[@]}"; do
    name=$(basename "$case" .sh)
    case $name in driver | lib | run) continue ;; esac
    started=$SECONDS code=0
    # Each case's output is kept in a log of its own as well, for reading after the run.
    timeout -k 20 "$limit" bash ${W32_TRACE:+-x} "$case" >"$logs/$name.log" 2>&1 || code=$?
    cat "$logs/$name.log"
    case $code in
        0) echo "$name: passed in $((SECONDS - started)) s" ;;
        # The scenarios' code for a test some check of which could not be judged here.
        77) echo "$name: SKIPPED after $((SECONDS - started)) s (see its SKIP line)"; skipped+=("$name") ;;
        124 | 137) echo "FAIL: $name ran over its $limit s and was stopped" >&2; failed+=("$name") ;;
        *) echo "$name: failed (exit $code) after $((SECONDS - started)) s" >&2; failed+=("$name") ;;
    esac
    # Nothing of one case may linger into the next: not a viewer, a message box, nor a tool.
    stop_wine
    start_wine
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Wine end-to-end cases failed: ${failed[*]}" >&2
    exit 1
fi
[ ${#skipped[@]} -eq 0 ] || echo "Wine end-to-end cases skipped, not passed: ${skipped[*]}"
echo "All Wine end-to-end cases passed${skipped:+ or were skipped}."
