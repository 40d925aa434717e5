#!/usr/bin/env bash
# Hostile pictures against the Windows build under Wine: for each file, what Ombrix.exe
# answers (the picture on screen, or the damaged-picture box and its text), the seconds from
# its start to that answer, and its peak resident memory (VmHWM of the Windows process, which
# keeps the pid `wine` started with, sampled until it ends). Each viewer gets 120 s to answer.
# Runs itself as a case of tests/win32/run.sh, which brings the Xvfb, the Wine prefix and the
# driver. Prints a table: file | answer | seconds | peak MiB | CPU s (the viewer's processor
# time up to its answer, the figure to trust on a machine busy with other work).
# Usage: BUILD_WIN_DIR=build-win [X_PIXEL=build/tests/e2e/x_pixel] bench/wine_hostile.sh
#   X_PIXEL: the Linux build's one-pixel reader (without it, slower screenshots time pictures);
#   READ_MESSAGE_BOX: read_message_box.exe of any Windows build with tests (default: the one
#   in BUILD_WIN_DIR/bin), so that an older build without it can be timed;
#   BENCH_WORK: where the pictures are made once and kept (default /tmp/ombrix-wine-hostile),
#   so that two builds see the same files; empty it after changing a maker.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${WINE_HOSTILE_CASE:-}" ]; then
    : "${BUILD_WIN_DIR:?BUILD_WIN_DIR must name a Windows build folder}"
    box_reader=${READ_MESSAGE_BOX:-$BUILD_WIN_DIR/bin/read_message_box.exe}
    [ -f "$box_reader" ] || { echo "no read_message_box.exe at $box_reader: set READ_MESSAGE_BOX" >&2; exit 1; }
    READ_MESSAGE_BOX=$(realpath "$box_reader")
    [ -z "${X_PIXEL:-}" ] || X_PIXEL=$(realpath "$X_PIXEL")
    export READ_MESSAGE_BOX X_PIXEL WINE_HOSTILE_CASE=1 W32_CASE_SECONDS=${W32_CASE_SECONDS:-7200}
    exec "$root/tests/win32/run.sh" "$BUILD_WIN_DIR" "$root/bench/wine_hostile.sh"
fi
# shellcheck source=SCRIPTDIR/../tests/win32/driver.sh
source "$SCENARIO_DRIVER"
e2e_begin

kAnswerSeconds=120
work=${BENCH_WORK:-/tmp/ombrix-wine-hostile}
mkdir -p "$work"

# scans_jpeg FILE WxH COUNT: a progressive gradient whose last scan is repeated COUNT times.
scans_jpeg() {
    convert -size "$2" gradient:red-blue -interlace JPEG -quality 50 "$1"
    python3 - "$1" "$3" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
last, end = data.rfind(b"\xff\xda"), data.rfind(b"\xff\xd9")
open(sys.argv[1], "wb").write(data[:end] + data[last:end] * int(sys.argv[2]) + b"\xff\xd9")
PY
}

# texts_png FILE COUNT: a 64 x 48 red PNG holding COUNT compressed texts of 7.9 MB each.
texts_png() {
    python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\x00" + b"\xff\x00\x00" * 64 for _ in range(48))
text = b"k\x00\x00" + zlib.compress(b"x" * 7_900_000, 9)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 64, 48, 8, 2, 0, 0, 0))
png += chunk(b"zTXt", text) * int(sys.argv[2]) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
}

# large_progressive FILE SAMPLING: an 8000 x 6000 progressive photo-like JPEG, orange at its
# centre, its colour sampled as SAMPLING says (2x2 as cameras write, 1x1 for full colour).
large_progressive() {
    convert -size 8000x6000 plasma:'#306090-#f0e0a0' -seed 3 -fill '#ff8000' \
        -draw 'rectangle 3000,2000 5000,4000' -interlace JPEG -sampling-factor "$2" -quality 90 "$1"
}

# half_transparent_gif FILE: left half red, right half transparent, 400 x 200.
half_transparent_gif() { convert -size 200x200 xc:red -size 200x200 xc:none +append "$1"; }

# from_corpus FILE: the file of that name from tests/corpus/make-corpus.
from_corpus() {
    [ -d "$work/corpus" ] || "$root/tests/corpus/make-corpus" "$work/corpus" >/dev/null
    cp "$work/corpus/$(basename "$1")" "$1"
}

# made NAME MAKER [ARG...]: the path of the picture NAME in the work folder, made once (by
# MAKER FILE ARG..., in a folder of its own first, so that a maker cut short leaves nothing).
made() {
    local make=$2 path="$work/made/$1" part="$work/making/$1"
    shift 2
    if [ ! -s "$path" ]; then
        mkdir -p "$work/made" "$work/making"
        rm -f "$part"
        "$make" "$part" "$@" >&2
        mv "$part" "$path"
    fi
    echo "$path"
}

# peak_sampler PID FILE: writes the process's VmHWM (KiB) into FILE every 50 ms until it ends.
peak_sampler() {
    local key value _
    while [ -r "/proc/$1/status" ]; do
        while read -r key value _; do
            if [ "$key" = VmHWM: ]; then echo "$value" >"$2"; fi
        done <"/proc/$1/status" 2>/dev/null || break
        sleep 0.05
    done
}

# The box the viewer reports a damaged picture with is titled with the program's name alone.
box_shown() { xdotool search --onlyvisible --name '^Ombrix$' >/dev/null 2>&1; }

# spot_shows "X Y HEX": two reads in a row show the colour there.
spot_shows() {
    local x y hex
    read -r x y hex <<<"$1"
    near "$(pixel "$x" "$y")" "$hex" && near "$(pixel "$x" "$y")" "$hex"
}

seconds_since() { awk -v a="$1" -v b="$(now_us)" 'BEGIN { printf "%.2f", (b - a) / 1e6 }'; }

# cpu_seconds PID: the processor time all threads of PID have taken so far, which a machine
# busy with other work does not stretch as it stretches the wall clock.
cpu_seconds() {
    awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / hz }' \
        "/proc/$1/stat" 2>/dev/null || echo "-"
}

# measure LABEL FILE SPOT BEHIND SETTING...: one viewer started on a folder holding only FILE
# (its own name kept); SPOT "X Y HEX" is what the picture shows at a point, or "" where nothing
# is expected to show; BEHIND "X Y HEX WHAT", or "", a point of the shown picture whose colour
# is told against the background's HEX. Prints one table row.
measure() {
    local label=$1 file=$2 spot=$3 behind=$4 folder peak_file answer seconds="-" cpu="-" code=0 started deadline
    local text peak sampler x y hex what got
    shift 4
    folder=$(new_folder "case-$RANDOM$RANDOM")
    cp "$file" "$folder/"
    settings "$@"
    peak_file="$E2E_TMP/peak" && : >"$peak_file"
    started=$(now_us) deadline=$((SECONDS + kAnswerSeconds))
    start_viewer "$folder"
    peak_sampler "$VIEWER_PID" "$peak_file" &
    sampler=$!
    answer=""
    while [ -z "$answer" ]; do
        if box_shown; then
            seconds=$(seconds_since "$started") cpu=$(cpu_seconds "$VIEWER_PID")
            text=$(wine "$READ_MESSAGE_BOX" Ombrix </dev/null 2>/dev/null | tr -d '\r' | sed -n 2p) || true
            answer="box: ${text//"$(winpath "$folder")\\"/}"
        elif [ -n "$spot" ] && spot_shows "$spot"; then
            seconds=$(seconds_since "$started") cpu=$(cpu_seconds "$VIEWER_PID")
            answer="picture shown"
            if [ -n "$behind" ]; then
                read -r x y hex what <<<"$behind"
                got=$(pixel "$x" "$y")
                if near "$got" "$hex"; then answer+=", $what in the background colour"
                else answer+=", $what show $got, not the background $hex"; fi
            fi
            xdotool key Escape
        elif ! kill -0 "$VIEWER_PID" 2>/dev/null; then
            seconds=$(seconds_since "$started")
            answer="ended, no box"
        elif [ $SECONDS -ge $deadline ]; then
            answer="no answer in $kAnswerSeconds s" cpu=$(cpu_seconds "$VIEWER_PID")
            kill -9 "$VIEWER_PID" 2>/dev/null || true
        else
            sleep 0.05
        fi
    done
    # The answer given, the viewer ends (Enter on the box, Esc on the picture) or is ended.
    deadline=$((SECONDS + 30))
    while kill -0 "$VIEWER_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    kill -0 "$VIEWER_PID" 2>/dev/null && { kill -9 "$VIEWER_PID"; answer+=" (did not end, killed)"; }
    wait "$VIEWER_PID" 2>/dev/null || code=$?
    VIEWER_PID=""
    wait "$sampler" 2>/dev/null || true
    [ "$code" -eq 0 ] || answer+=" (exit $code)"
    # Whatever a killed viewer left to the server ends before the next one starts.
    wine taskkill /f /im Ombrix.exe >/dev/null 2>&1 </dev/null || true
    peak=$(awk '{ printf "%.0f", $1 / 1024 }' "$peak_file")
    printf '| %s | %s | %s | %s | %s |\n' "$label" "$answer" "$seconds" "${peak:-?}" "$cpu"
}

# Rows: label, the picture (made once in the work folder), the spot it shows, a point told
# against the background, settings.
RED="512 384 ff0000" PURPLE="512 384 800080"
small=$(made small.jpg picture 64 48 red)
# Wine's first start in a prefix loads and registers more than later ones: not counted.
measure warm-up "$small" "$RED" "" "Delay=0" >/dev/null
echo "Ombrix.exe: $OMBRIX_EXE; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| file | answer | seconds | peak MiB | CPU s |"
echo "|---|---|---|---|---|"
measure "small.jpg (64x48, Wine's start-up)" "$small" "$RED" "" "Delay=0"
measure "scan bomb 2000x1500, 3000 scans" "$(made scans-3000.jpg scan_bomb)" "$PURPLE" "" "Delay=0"
measure "scan bomb 4000x4000, 20000 scans" "$(made scans-20000.jpg scans_jpeg 4000x4000 20000)" \
    "$PURPLE" "" "Delay=0"
measure "a.jpg (PNG, 30 zTXt of 7.9 MB)" "$(made a.jpg text_bomb)" "$RED" "" "Delay=0"
measure "texts-100.jpg (PNG, 100 zTXt of 7.9 MB)" "$(made texts-100.jpg texts_png 100)" "$RED" "" "Delay=0"
measure "com-run.jpg, 2000 COM" "$(made com-run.jpg from_corpus)" "$RED" "" "Delay=0"
measure "twelve-bit.jpg" "$(made twelve-bit.jpg from_corpus)" "$RED" "" "Delay=0"
measure "huge-header.jpg, 65535x65535" "$(made huge-header.jpg from_corpus)" "$RED" "" "Delay=0"
measure "bigtiff-bomb.tif, 50000x50000" "$(made bigtiff-bomb.tif from_corpus)" "" "" "AllFormats=1" "Delay=0"
measure "giant.bmp, 2^30 x 2^31" "$(made giant.bmp giant_bmp)" "$RED" "" "Delay=0"
ORANGE="512 384 ff8000"
measure "progressive 8000x6000, 4:4:4" "$(made large-progressive.jpg large_progressive 1x1)" "$ORANGE" "" "Delay=0"
measure "progressive 8000x6000, 4:2:0" "$(made large-progressive-420.jpg large_progressive 2x2)" "$ORANGE" "" "Delay=0"
measure "transparent.gif" "$(made transparent.gif half_transparent_gif)" "412 384 ff0000" \
    "612 384 0000ff transparent pixels" "BackColor=16711680" "SmallAction=0" "Delay=0"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
