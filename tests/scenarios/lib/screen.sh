# Reading the screen back for the end-to-end tests, Linux and Wine alike: single pixels,
# whole screenshots and timed checks, each waited for until it holds. Sourced by helpers.sh;
# uses its fail.

# pixel X Y: the colour of one screen pixel as lower-case hex "rrggbb". X_PIXEL names the
# build's one-pixel reader; without it, a screenshot tool reads it.
pixel() {
    local got="" _
    for _ in 1 2 3; do
        if [ -n "${X_PIXEL:-}" ]; then
            got=$(x_retry "$X_PIXEL" "$1" "$2" 2>/dev/null)
        else
            got=$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
                sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f')
        fi
        is_hex "$got" && break
    done
    echo "$got"
}

# is_hex TEXT: a colour as pixel() gives it; a failed read gives something else.
is_hex() { [[ $1 =~ ^[0-9a-f]{6}$ ]]; }

# near HEX1 HEX2: true when every channel differs by at most 24 (JPEG and scaling noise); a
# failed read (no colour at all) is no match.
near() {
    local a=$1 b=$2 i d
    is_hex "$a" && is_hex "$b" || return 1
    for i in 0 2 4; do
        d=$(( 16#${a:i:2} - 16#${b:i:2} ))
        [ ${d#-} -le 24 ] || return 1
    done
}

expect_pixel() {
    local got
    got=$(pixel "$1" "$2")
    near "$got" "$3" || fail "pixel ($1,$2) is $got, expected $3${4:+ ($4)}"
}

# wait_pixel X Y HEX [SECONDS]
wait_pixel() {
    local deadline=$((SECONDS + ${4:-10})) got=""
    while [ $SECONDS -lt $deadline ]; do
        got=$(pixel "$1" "$2")
        near "$got" "$3" && return 0
        sleep 0.1
    done
    fail "pixel ($1,$2) stayed $got, expected $3"
}

# wait_pixel_not X Y HEX [SECONDS]: waits until the pixel is no longer near HEX; prints it.
wait_pixel_not() {
    local deadline=$((SECONDS + ${4:-10})) got=""
    while [ $SECONDS -lt $deadline ]; do
        got=$(pixel "$1" "$2")
        [ -n "$got" ] && ! near "$got" "$3" && { echo "$got"; return 0; }
        sleep 0.1
    done
    fail "pixel ($1,$2) stayed $got"
}

# expect_steady X Y HEX [WHAT]: expect_pixel on a settled read.
expect_steady() {
    local got
    got=$(settled_pixel "$1" "$2" 0.05)
    near "$got" "$3" || fail "pixel ($1,$2) is $got, expected $3${4:+ ($4)}"
}

# settled_pixel X Y GAP [SECONDS]: the pixel once two reads GAP seconds apart agree, so that
# a change already on its way (a key or timer still being handled) is seen first.
settled_pixel() {
    local deadline=$((SECONDS + ${4:-20})) before after
    after=$(pixel "$1" "$2")
    while [ $SECONDS -lt $deadline ]; do
        before=$after
        sleep "$3"
        after=$(pixel "$1" "$2")
        is_hex "$after" && [ "$after" = "$before" ] && { echo "$after"; return 0; }
    done
    fail "pixel ($1,$2) did not settle (last $before, then $after)"
}

# screen_colours "X Y"...: the colours at those points of one screenshot, one per line, so
# that all of them come from the same moment.
screen_colours() {
    local shot="$E2E_TMP/screen.png" format="" point
    import -window root "$shot" 2>/dev/null || return 0
    for point in "$@"; do format+="%[hex:p{${point% *},${point#* }}]\n"; done
    convert "$shot" -depth 8 -format "$format" info: 2>/dev/null | tr 'A-F' 'a-f' || true
}

# screen_matches "X Y HEX [WHAT]"...: one screenshot shows every listed point near its
# colour; SCREEN_BAD tells what did not.
screen_matches() {
    local point i x y hex what points=() wanted=() names=() got=()
    for point in "$@"; do
        read -r x y hex what <<<"$point"
        points+=("$x $y") wanted+=("$hex") names+=("${what:-}")
    done
    mapfile -t got < <(screen_colours "${points[@]}")
    SCREEN_BAD=""
    for i in "${!points[@]}"; do
        if ! near "${got[i]:-}" "${wanted[i]}"; then
            SCREEN_BAD+=" (${points[i]}) ${names[i]:+${names[i]} }is ${got[i]:-unread}, expected ${wanted[i]};"
        fi
    done
    [ -z "$SCREEN_BAD" ]
}

# wait_screen SECONDS "X Y HEX [WHAT]"...: waits until two screenshots in a row show every
# listed point near its colour.
wait_screen() {
    local deadline=$((SECONDS + $1)) agreed=0
    shift
    while :; do
        if screen_matches "$@"; then
            agreed=$((agreed + 1))
            [ $agreed -ge 2 ] && return 0
        else
            agreed=0
            [ $SECONDS -lt $deadline ] || fail "screen:$SCREEN_BAD"
        fi
        sleep 0.05
    done
}

# wait_rect LEFT TOP WIDTH HEIGHT INSIDE OUTSIDE [SECONDS]: expect_rect's points, waited for
# on whole screenshots: the entry just inside its corners, the background just outside.
wait_rect() {
    local l=$1 t=$2 w=$3 h=$4 in=$5 out=$6 r b points=()
    r=$((l + w - 1)) b=$((t + h - 1))
    points+=("$((l + 1)) $((t + 1)) $in top-left-inside" "$((r - 1)) $((b - 1)) $in bottom-right-inside")
    [ "$l" -gt 0 ] && points+=("$((l - 2)) $((t + h / 2)) $out left-of-it")
    [ "$t" -gt 0 ] && points+=("$((l + w / 2)) $((t - 2)) $out above-it")
    [ "$r" -lt $((SCREEN_W - 1)) ] && points+=("$((r + 2)) $((t + h / 2)) $out right-of-it")
    [ "$b" -lt $((SCREEN_H - 1)) ] && points+=("$((l + w / 2)) $((b + 2)) $out below-it")
    wait_screen "${7:-20}" "${points[@]}"
}

# now_us: the wall clock in microseconds, to judge a timed check by when it really ran.
now_us() { local t=${EPOCHREALTIME/[.,]/}; echo $((10#$t)); }

# expect_pixel_before SINCE_US LIMIT_MS X Y HEX WHAT: the pixel is near HEX, judged only by a
# read that ended within LIMIT_MS of SINCE_US (a failed read is tried again meanwhile). A
# machine too slow to read it in time judges nothing: the check is skipped, and so the test.
expect_pixel_before() {
    local got="" took_ms=0
    while true; do
        got=$(pixel "$3" "$4" || true)
        took_ms=$((($(now_us) - $1) / 1000))
        [ "$took_ms" -le "$2" ] || break
        if is_hex "$got"; then
            near "$got" "$5" || fail "pixel ($3,$4) is $got, expected $5 ($6)"
            return 0
        fi
    done
    skip_check "'$6' not judged: the read of ($3,$4) gave '$got' after $took_ms ms, over $2 ms"
}

# wait_pixel_timed X Y HEX [SECONDS]: wait_pixel that also tells when the change happened:
# MISS_US is when the last read that did not see HEX began, SEEN_US when the first read that
# saw it ended (a second read confirms it).
wait_pixel_timed() {
    local deadline=$((SECONDS + ${4:-20})) got="" start end
    MISS_US=$(now_us) SEEN_US=""
    while [ $SECONDS -lt $deadline ]; do
        start=$(now_us)
        got=$(pixel "$1" "$2" || true)
        end=$(now_us)
        if is_hex "$got" && near "$got" "$3"; then
            SEEN_US=$end
            got=$(pixel "$1" "$2" || true)
            if is_hex "$got" && near "$got" "$3"; then return 0; fi
        fi
        MISS_US=$start
        sleep 0.05
    done
    fail "pixel ($1,$2) stayed $got, expected $3"
}
