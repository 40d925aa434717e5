# bench/run's Wayland row, sourced by it: the movie's first frame under a headless weston,
# the viewer against mpv on the same compositor, both drawing through Mesa's software OpenGL.
# wayland_pixel_wait sees the frame in the compositor's own screenshots, the same way for both.

if row_on wayland; then
    what="Movie under weston (Wayland), start to first frame"
    echo "== Movie under weston (headless, 1920x1080), $rounds alternating rounds"
    if [ ! -x "$bench/wayland_pixel_wait" ]; then
        echo "$what: not measured (wayland_pixel_wait was not built: no Wayland client library or wayland-scanner)"
        table+=("| $what | not measured | mpv --fs | | |")
    elif ! start_weston "$work" 1920 1080 wl-ombrix-bench; then
        echo "$what: not measured (weston did not start)"
        table+=("| $what | not measured | mpv --fs | | |")
    else
        # Without DISPLAY neither program can fall back to the X server.
        on_weston=(env -u DISPLAY WAYLAND_DISPLAY=wl-ombrix-bench)
        for _ in $(seq "$rounds"); do
            WAYLAND_DISPLAY=wl-ombrix-bench spot_round wayland_pixel_wait 20000 ombrix_wayland_movie "$ORANGE" -- \
                "${on_weston[@]}" QT_QPA_PLATFORM=wayland "$bin/Ombrix" "$work/movie"
            WAYLAND_DISPLAY=wl-ombrix-bench spot_round wayland_pixel_wait 20000 mpv_wayland_movie "$ORANGE" -- \
                "${on_weston[@]}" mpv --fs --no-config --gpu-sw=yes --ao=pulse,alsa,null --really-quiet \
                "$work/movie/clip.mpg"
        done
        kill "$WESTON_PID" 2>/dev/null || true
        wait "$WESTON_PID" 2>/dev/null || true
        WESTON_PID=""
        report "$what" ombrix_wayland_movie mpv_wayland_movie ms "" "mpv --fs"
        report "Movie under weston (Wayland), peak memory" ombrix_wayland_movie mpv_wayland_movie peak_kib "" "mpv --fs"
    fi
fi
