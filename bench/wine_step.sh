#!/usr/bin/env bash
# A step between two 6000 x 4000 photo-like JPEGs under Wine: the seconds from the key press
# to the next picture on screen, the key pressed once the viewer has gone idle (so that any
# look-ahead has ended). Runs itself as a case of tests/win32/run.sh, which brings the Xvfb, the
# Wine prefix and the driver. Prints each step's seconds and their median.
# Usage: BUILD_WIN_DIR=build-win [X_PIXEL=build/tests/e2e/x_pixel] [STEPS=6] bench/wine_step.sh
#   BENCH_WORK: where the pictures are made once and kept (default /tmp/ombrix-wine-step), so
#   that two builds see the same files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${WINE_STEP_CASE:-}" ]; then
    : "${BUILD_WIN_DIR:?BUILD_WIN_DIR must name a Windows build folder}"
    [ -z "${X_PIXEL:-}" ] || X_PIXEL=$(realpath "$X_PIXEL")
    export X_PIXEL WINE_STEP_CASE=1 W32_CASE_SECONDS=${W32_CASE_SECONDS:-3600}
    exec "$root/tests/win32/run.sh" "$BUILD_WIN_DIR" "$root/bench/wine_step.sh"
fi
# shellcheck source=SCRIPTDIR/../tests/win32/driver.sh
source "$SCENARIO_DRIVER"
e2e_begin

steps=${STEPS:-6}
work=${BENCH_WORK:-/tmp/ombrix-wine-step}
mkdir -p "$work"

# photo FILE HEX: a 6000 x 4000 plasma JPEG as a camera writes it, HEX in its middle.
photo() {
    convert -size 6000x4000 plasma:'#306090-#f0e0a0' -seed 5 -fill "#$2" \
        -draw 'rectangle 2500,1500 3500,2500' -sampling-factor 2x2 -quality 90 "$1"
}
for row in "1.jpg ff8000" "2.jpg 00c000"; do
    read -r name hex <<<"$row"
    if [ ! -s "$work/$name" ]; then
        photo "$work/part-$name" "$hex"
        mv "$work/part-$name" "$work/$name"
    fi
done
folder=$(new_folder pair)
cp "$work/1.jpg" "$work/2.jpg" "$folder/"

# wait_idle PID: returns once PID has taken no processor time for half a second.
wait_idle() {
    local before after
    after=$(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat")
    while :; do
        before=$after
        sleep 0.5
        after=$(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat")
        [ "$before" != "$after" ] || return 0
    done
}

# wait_shows HEX: two reads in a row show HEX in the middle of the screen.
wait_shows() {
    local deadline=$((SECONDS + 120))
    until near "$(pixel 512 384)" "$1" && near "$(pixel 512 384)" "$1"; do
        [ $SECONDS -lt $deadline ] || fail "the middle never showed $1"
    done
}

settings "Delay=0"
start_viewer "$folder"
wait_viewer
wait_shows ff8000
echo "Ombrix.exe: $OMBRIX_EXE; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
times=()
next=00c000
for _ in $(seq "$steps"); do
    wait_idle "$VIEWER_PID"
    started=$(now_us)
    xdotool key space
    wait_shows "$next"
    times+=("$(awk -v a="$started" -v b="$(now_us)" 'BEGIN { printf "%.3f", (b - a) / 1e6 }')")
    next=$([ "$next" = 00c000 ] && echo ff8000 || echo 00c000)
done
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
echo "key to picture, s: ${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print "median: " a[int((NR + 1) / 2)] " s" }'
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
