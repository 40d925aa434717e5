# bench/run's answer rows, sourced by it once its X server is up: how fast the show answers
# while it decodes a picture for seconds (a small JPEG whose header claims 60000 x 60000
# pixels). Each input is sent through XTest by input_wait and timed from then: a pointer move
# onto the bar's place to the bar on screen, a click on its >> to the next picture (a small
# orange one) on screen, Esc to the viewer's end. A run whose input came after the decode had
# ended is left out and counted.

if row_on answer; then
answer_rows=("Pointer move to the bar on screen, during a long decode"
    "Click on >> to the next (small) picture on screen, during a long decode"
    "Esc to the viewer's end, during a long decode")
if input_ready "${answer_rows[@]}"; then
    answer_folder=$work/answer answer_config=$work/config-answer WHITE=ffffff
    mkdir -p "$answer_folder" "$answer_config/Ombrix"
    # A picture of seconds: the file holds a corner's data, the decoder makes up the rest.
    [ -f "$answer_folder/a-huge.jpg" ] || { convert -size 64x64 xc:red "$answer_folder/a-huge.jpg"
        python3 - "$answer_folder/a-huge.jpg" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
at = next(i for i in range(len(data) - 1) if data[i] == 0xFF and data[i + 1] == 0xC0)
data[at + 5:at + 9] = (60000).to_bytes(2, "big") * 2
open(sys.argv[1], "wb").write(data)
PY
    }
    cp "$work/small/small.jpg" "$answer_folder/b-small.jpg"
    # The background is BLUE (0x00BBGGRR), so that the window is told from the bare root window.
    printf '[Settings]\nDelay=0\nBackColor=%d\n' $((16#${BLUE:4:2}${BLUE:2:2}${BLUE:0:2})) \
        >"$answer_config/Ombrix/Ombrix.conf"
    # The bar is 121 x 25 pixels in the top-right corner, its buttons on a 24-pixel pitch, their
    # captions across rows 8 to 17: the bar shows when a row above the O button's caption turns
    # from the background to the white face, and has hidden when the usual spot across the
    # whole height is the background again. The pointer goes to >>.
    bar_x=$((1920 - 121))
    face_x=$((bar_x + 24 * 3 + 12)) face_y=4 next_x=$((bar_x + 24 * 2 + 12))

    # answer_viewer: starts the viewer on the folder (its pid in $viewer) and waits for its
    # window; the decode of the first picture is then at work. Fails when no window came.
    answer_viewer() {
        XDG_CONFIG_HOME=$answer_config "$bin/Ombrix" "$answer_folder" &
        viewer=$!
        "$bench/pixel_wait" 960 540 "$BLUE" 20000 -- sleep 30 >/dev/null
    }
    # end_viewer: ends the viewer if it still runs.
    end_viewer() { kill "$viewer" 2>/dev/null || true; wait "$viewer" 2>/dev/null || true; }
    # pointer_known: one move, which the window takes for the pointer's place rather than a
    # movement; should it reveal the bar after all, waits until the bar has hidden again.
    pointer_known() {
        if "$bench/input_wait" move 300 500 row "$face_x" "$face_y" "$WHITE" 300 >/dev/null; then
            "$bench/pixel_wait" "$face_x" 12 "$BLUE" 5000 -- sleep 10 >/dev/null
        fi
    }
    # decoding: the first picture is not on screen yet, its decode still at work.
    decoding() { "$bench/pixel_wait" 960 540 "$BLUE" 50 -- sleep 1 >/dev/null; }
    # bar_round: one timed move onto the bar, kept in $bar_ms ("ms=timeout" when the bar did not
    # show, or when the pointer could not be made known first).
    bar_round() {
        bar_ms="ms=timeout"
        pointer_known && bar_ms=$("$bench/input_wait" move "$next_x" 12 row "$face_x" "$face_y" "$WHITE" 5000) || true
    }
    # keep_round NAME INPUT_WAIT_ARGS...: adds the bar's round and this one to the rows, when the
    # first picture's decode is still at work once the bar has shown; counts a late round else.
    keep_round() {
        local name=$1
        shift
        if ! decoding; then
            late=$((late + 1))
            return
        fi
        echo "$bar_ms" >>"$work/answer_bar.txt"
        "$bench/input_wait" "$@" >>"$work/$name.txt" || true
    }
    echo "== Answers during a decode of seconds, $rounds rounds"
    : >"$work/answer_bar.txt"; : >"$work/answer_click.txt"; : >"$work/answer_esc.txt"
    late=0
    for _ in $(seq "$rounds"); do
        if answer_viewer; then
            bar_round
            keep_round answer_esc key Escape exit "$viewer" 5000
        else
            printf 'ms=timeout\n' | tee -a "$work/answer_bar.txt" >>"$work/answer_esc.txt"
        fi
        end_viewer
        if answer_viewer; then
            bar_round
            keep_round answer_click click pixel 960 540 "$ORANGE" 5000
        else
            printf 'ms=timeout\n' | tee -a "$work/answer_bar.txt" >>"$work/answer_click.txt"
        fi
        end_viewer
    done
    [ "$late" = 0 ] || echo "$late runs left out: the first picture's decode had ended before their input"
    report_alone "${answer_rows[0]}" answer_bar 100
    report_alone "${answer_rows[1]}" answer_click 100
    report_alone "${answer_rows[2]}" answer_esc 100
fi
fi
