#!/usr/bin/env bash
# A movie file plays only itself: one that names other media (a playlist, an HLS or EDL list,
# an ffconcat list, a stream's session description) gets the movie report naming it, and
# nothing reaches the loopback listener those lists point at: no connection, no datagram, no
# opening of a FIFO. A movie whose frames pass the decode budget gets the report with the
# budget's reason before a frame is decoded.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

elsewhere=$(new_folder elsewhere)
mkfifo "$elsewhere/fifo.mpg"
start_listener "$elsewhere/fifo.mpg"
url="http://127.0.0.1:$TCP_PORT/clip.mpg"
settings "Delay=1000"
for row in "m3u list.avi $url" "hls stream.mpg $url" "edl cuts.avi $url" "ffconcat joined.mpg $url" \
    "sdp session.mpg $UDP_PORT" "m3u fifo-list.mpg $(viewer_path "$elsewhere" fifo.mpg)"; do
    read -r kind name target <<<"$row"
    folder=$(new_folder "$kind-${name%.*}")
    reference_movie "$folder/$name" "$kind" "$target"
    start_viewer "$folder"
    answer_box "$VIEWER_PID" 2
    grep -qF "Error 482: Cannot play movie: $(viewer_path "$folder" "$name") (" "$E2E_TMP/viewer.err" ||
        fail "$name ($kind): stderr: $(viewer_stderr)"
    [ ! -s "$LISTENER_LOG" ] || fail "$name ($kind) reached out: $(cat "$LISTENER_LOG")"
done

giant=$(new_folder giant)
giant_mjpeg "$giant/giant.avi"
start_viewer "$giant"
answer_box "$VIEWER_PID" 2
grep -qF "Error 482: Cannot play movie: $(viewer_path "$giant" giant.avi) (decoding it would take more than" \
    "$E2E_TMP/viewer.err" || fail "giant.avi: stderr: $(viewer_stderr)"
e2e_pass
