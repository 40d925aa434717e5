#!/usr/bin/env bash
# A movie with sound on a machine with no sound device, and an X11 session whose runtime folder
# is unusable (relative): the show plays it and ends, and neither the sound library's
# complaints about the missing device nor the Wayland library's about the runtime folder reach
# stderr. Linux only: the libraries are the movie component's.
source "$(dirname "$0")/driver.sh"
e2e_begin

folder=$(new_folder sound)
ffmpeg -loglevel error -y -f lavfi -i "color=c=blue:s=160x120:d=2:r=25" -f lavfi -i sine=frequency=440:duration=2 \
    -c:v mpeg1video -c:a mp2 -shortest "$folder/clip.mpg" </dev/null
settings "Loop=0"
cd "$E2E_TMP"
# No sound server, and a sound card that no machine has.
PULSE_SERVER="unix:$E2E_TMP/no-sound-server" ALSA_CARD=NoSuchCard XDG_RUNTIME_DIR=run \
    "$OMBRIX_BIN" "$folder" >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
VIEWER_PID=$!
wait_viewer
expect_exit "$VIEWER_PID" 0 30
# The toolkit notes the unset runtime folder (the viewer drops a relative one) in every show,
# pictures alone too: that line is the one left.
others=$(grep -vF "QStandardPaths: XDG_RUNTIME_DIR not set" "$E2E_TMP/viewer.err" || true)
[ -z "$others" ] || fail "stderr holds lines of other programs: $(head -n 5 <<<"$others")"
e2e_pass
