#!/usr/bin/env bash
# Esc ends the viewer cleanly whatever it is doing at that moment: decoding a large picture
# ahead, loading or playing a movie, holding the screen awake through the desktop, or
# showing an error report. Each run gets Esc at a random moment and must exit with its code.
source "$(dirname "$0")/lib.sh"
e2e_begin

# A private session bus with a screen saver service, so that the end also releases it.
start_private_bus
export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS
trap 'report_silent_end $?; kill "${saver_pid:-}" 2>/dev/null; e2e_cleanup' EXIT
"$FAKE_SCREENSAVER" >"$E2E_TMP/saver.log" &
saver_pid=$!
wait_file_holds "$E2E_TMP/saver.log" ready

large=$(new_folder large)
convert -size 4000x3000 gradient:red-blue -quality 90 "$large/1.jpg"
for i in 2 3 4; do cp "$large/1.jpg" "$large/$i.jpg"; done
mixed=$(new_folder mixed)
movie "$mixed/1.mpg" 320 240 blue 1
cp "$large/1.jpg" "$mixed/2.jpg"
ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 -c:a mp2 "$mixed/3.mpg"
broken=$(new_folder broken)
head -c 20000 /dev/urandom >"$broken/noise.avi"
settings "Delay=200" "Loop=1"

runs=${ESCAPE_RUNS:-24}
# The moments are random; ESCAPE_SEED replays a run's.
seed=${ESCAPE_SEED:-$((${EPOCHREALTIME/./} % 32768))}
echo "Esc moments from seed $seed (ESCAPE_SEED=$seed replays them)"
RANDOM=$seed
for run in $(seq "$runs"); do
    case $((run % 3)) in
        0) folder=$large codes="0" ;;
        1) folder=$mixed codes="0" ;;
        2) folder=$broken codes="0 2" ;;   # 2 once the report is up: Esc closes it, ending the show
    esac
    start_viewer "$folder"
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 0.3 + (r % 2500) / 1000 }')"
    deadline=$((SECONDS + 30))
    while kill -0 "$VIEWER_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        xdotool key Escape 2>/dev/null || true
        sleep 0.1
    done
    kill -0 "$VIEWER_PID" 2>/dev/null && fail "run $run in $(basename "$folder") (seed $seed): Esc did not end the viewer"
    got=0
    wait "$VIEWER_PID" || got=$?
    VIEWER_PID=""
    [[ " $codes " == *" $got "* ]] || fail "run $run in $(basename "$folder") (seed $seed): exit $got, expected one of: $codes"
done
e2e_pass
