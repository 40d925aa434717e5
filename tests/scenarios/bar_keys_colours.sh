#!/usr/bin/env bash
# The bar as the core draws it: its captions in the most contrasting of black, white and the
# highlight colour on the highlighted-text face, whatever the system's button text colour;
# Tab with the bar up runs its first button (Prev), Shift+Tab its last (Exit), and with the
# bar hidden Tab is a character key like any other.
source "${SCENARIO_DRIVER:?run through ctest or tests/win32/run.sh}"
e2e_begin

RED=ff0000 GREEN=00ff00 BLUE=0000ff BLACK=000000 WHITE=ffffff
# A red button text colour where the system has one: the system's rule would draw red
# captions, the core's black ones.
odd_button_text_colour

folder=$(new_folder pics)
picture "$folder/1.bmp" 300 200 red
picture "$folder/2.bmp" 300 200 lime
picture "$folder/3.bmp" 300 200 blue
settings "Delay=0"
start_viewer "$folder"
wait_viewer
wait_pixel 512 384 "$RED" 20

# move_pointer: a move far from the last one, so that it is no jitter and no two moves merge
# into a stay.
pointer_x=300
move_pointer() {
    pointer_x=$((pointer_x == 300 ? 340 : 300))
    xdotool mousemove "$pointer_x" 500
}

# caption_inks BUTTON: how many pixels inside the button's bevel are near black and how many
# near red, from one screenshot that shows the bar up ("" when it does not: move and retry).
caption_inks() {
    local left=$((24 * $1 + 3)) shot="$E2E_TMP/bar.png"
    import -window root -crop "121x25+$BAR_X+0" +repage -depth 8 "$shot" 2>/dev/null || return 0
    [ "$(convert "$shot" -format '%[hex:p{2,22}]' info: 2>/dev/null)" = FFFFFF ] || return 0
    convert "$shot" -crop "19x19+$left+3" +repage -depth 8 txt:- 2>/dev/null | awk -F'[(),]' '
        NR > 1 { r = $4 + 0; g = $5 + 0; b = $6 + 0
                 if (r < 64 && g < 64 && b < 64) black++
                 if (r > 192 && g < 96 && b < 96) red++ }
        END { printf "%d %d\n", black, red }'
}
# The bar's face may be up before its captions are drawn: two shots in a row must agree.
deadline=$((SECONDS + 30)) inks="" last=""
while [ -z "$inks" ] || [ "$inks" != "$last" ]; do
    [ $SECONDS -lt $deadline ] || fail "the bar's captions never settled (last: '$inks')"
    last=$inks
    [ -n "$last" ] || move_pointer
    inks=$(caption_inks 4)
done
read -r black red <<<"$inks"
echo "caption X: $black black and $red red pixels"
[ "$red" -eq 0 ] || fail "the caption is drawn in the system's red button text ($red red pixels)"
[ "$black" -gt 3 ] || fail "no black caption on the bar's white face ($black black pixels)"

# tab_with_bar KEY: reveals the bar from hidden and presses KEY while it is certainly up: the
# key must leave within 1.3 s of the move that revealed it (the bar stays 1.5 s). A slower
# round under load proves nothing: false, and the caller tries again.
tab_with_bar() {
    local moved took
    wait_pixel $((BAR_X + 2)) 22 "$BLACK" 10
    moved=$(now_us)
    move_pointer
    wait_pixel $((BAR_X + 2)) 22 "$WHITE" 10
    xdotool key "$1"
    took=$((($(now_us) - moved) / 1000))
    [ $took -le 1300 ] && return 0
    echo "note: '$1' left $took ms after the move; the round is not judged" >&2
    return 1
}

# Tab with the bar up: Prev, from the first entry to the last. A round that came too late may
# have stepped forward instead; the show is brought back to the first entry before the next.
tries=0
until tab_with_bar Tab; do
    tries=$((tries + 1))
    [ $tries -lt 10 ] || fail "no round of Tab came in time"
    shown=$(settled_pixel 512 384 0.2)
    while ! near "$shown" "$RED"; do
        xdotool key a
        wait_pixel_not 512 384 "$shown" 20 >/dev/null
        shown=$(settled_pixel 512 384 0.2)
    done
done
wait_screen 20 "512 384 $BLUE after-Tab-with-the-bar"

# Tab with the bar hidden: a character key, the next entry (wrapping to the first).
wait_pixel $((BAR_X + 2)) 22 "$BLACK" 10
xdotool key Tab
wait_screen 20 "512 384 $RED after-Tab-without-the-bar"
xdotool key shift+Tab
wait_screen 20 "512 384 $GREEN after-Shift+Tab-without-the-bar"

# Shift+Tab with the bar up: Exit. A late round may have stepped instead, or exited all the
# same: it is waited out (the entry changes, or the viewer ends) before the next.
shown=$GREEN tries=0
until tab_with_bar shift+Tab; do
    tries=$((tries + 1))
    [ $tries -lt 10 ] || fail "no round of Shift+Tab came in time"
    deadline=$((SECONDS + 20))
    while kill -0 "$VIEWER_PID" 2>/dev/null; do
        got=$(pixel 512 384)
        if is_hex "$got" && ! near "$got" "$shown"; then
            shown=$(settled_pixel 512 384 0.2)
            break
        fi
        [ $SECONDS -lt $deadline ] || fail "a late Shift+Tab neither stepped nor ended the show"
        sleep 0.1
    done
    kill -0 "$VIEWER_PID" 2>/dev/null || break
done
expect_exit "$VIEWER_PID" 0 30
e2e_pass
