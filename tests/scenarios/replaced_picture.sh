#!/usr/bin/env bash
# A picture replaced on disk after the viewer prepared it ahead of its turn shows as it is when
# its turn comes, not as it was prepared: renamed over by a new file, or written again in place.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

RED=ff0000
folder=$(new_folder pics)
picture "$folder/a.bmp" 200 200 red
picture "$folder/b.bmp" 200 200 lime

# mark_unread FILE: sets FILE's access time back to 2000; the file system (relatime) moves it
# to now at the next read.
mark_unread() { touch -a -d 2000-01-01 "$1"; }
# wait_read FILE: waits until something has read FILE since it was marked unread.
wait_read() {
    local deadline=$((SECONDS + 30))
    until [ "$(stat -c %X "$1")" -gt 1000000000 ]; do
        [ $SECONDS -lt $deadline ] || fail "$1 was never read ahead of its turn"
        sleep 0.05
    done
}

settings "Delay=0"
mark_unread "$folder/b.bmp"
start_viewer "$folder"
wait_viewer
wait_screen 30 "512 384 $RED a.bmp"
# case: how b.bmp is replaced once the viewer has read it ahead, the colour it has then.
for row in "renamed-over 0000ff" "rewritten-in-place ffff00"; do
    read -r how colour <<<"$row"
    wait_read "$folder/b.bmp"
    if [ "$how" = renamed-over ]; then
        picture "$folder/new.bmp" 200 200 "#$colour"
        mv -f "$folder/new.bmp" "$folder/b.bmp"
    else
        picture "$folder/b.bmp" 200 200 "#$colour"
    fi
    xdotool key space
    wait_screen 20 "512 384 $colour b.bmp-$how"
    # Back to a.bmp, whose turn prepares b.bmp again.
    mark_unread "$folder/b.bmp"
    xdotool key space
    wait_screen 20 "512 384 $RED a.bmp"
done
xdotool key Escape
expect_exit "$VIEWER_PID" 0 30
e2e_pass
