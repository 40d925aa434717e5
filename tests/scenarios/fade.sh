#!/usr/bin/env bash
# Fade on the real viewer: a step fades the picture on show into the next over the background
# (screenshots between hold both colours), a key during a fade steps on at once, and a movie
# starts as without the key.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

folder=$(new_folder fade)
picture "$folder/1.bmp" 400 300 red
picture "$folder/2.bmp" 200 150 blue
picture "$folder/3.bmp" 400 300 lime
picture "$folder/4.bmp" 400 300 yellow
movie "$folder/5.mpg" 320 240 white 10

# wait_blend X Y FIRST SECOND [SECONDS]: the pixel holds a clear share of both colours, each
# named by the channel that is its own (r, g or b).
wait_blend() {
    local deadline=$((SECONDS + ${5:-10})) got channel share ok
    while :; do
        got=$(pixel "$1" "$2")
        ok=1
        for channel in "$3" "$4"; do
            case $channel in r) share=${got:0:2} ;; g) share=${got:2:2} ;; b) share=${got:4:2} ;; esac
            [ $((16#${share:-0})) -ge 48 ] && [ $((16#${share:-0})) -le 207 ] || ok=0
        done
        [ "$ok" = 1 ] && return 0
        [ $SECONDS -lt $deadline ] || fail "no blend of $3 and $4 at ($1,$2): last $got"
        sleep 0.02
    done
}

settings "Fade=2000" "Delay=60000" "SmallAction=0"
start_viewer "$folder"
wait_viewer
wait_rect 312 234 400 300 ff0000 000000
xdotool key space
wait_blend 512 384 r b
wait_rect 412 309 200 150 0000ff 000000 10

# Mid-fade, a key steps on at once: the next entry comes, not only the end of this fade.
xdotool key space
wait_blend 512 384 b g
xdotool key space
wait_rect 312 234 400 300 ffff00 000000 10

# A movie cuts in as with no fade.
xdotool key space
wait_rect 352 264 320 240 ffffff 000000 10
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
