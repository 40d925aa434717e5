# bench/run's folder rows, sourced by it once its X server is up: the viewer's start to its
# first picture on a slow folder and on large ones, against listing the same folders.
# Each folder's first picture is the small orange one, so that the rows time the folder.

folder_picture=$work/small/small.jpg

if row_on slow; then
    slow=$work/slow100k
    flat_folder "$slow" 100000 "$folder_picture"
    # As on a network share only the folder's own reads and opens are held up (-P; the
    # trailing slash also selects the path without it), each read of its entries by 200 ms
    # and each open by 20 ms, for the viewer and the listing alike; the programs' own files
    # (libraries, plugins, fonts) stay local. 100,000 names take about 124 reads of 32 KiB:
    # some 25 s a listing. Only the two calls stop in strace (seccomp), so that its own cost
    # stays out of both figures.
    slow_share=(strace -f --seccomp-bpf -qq -o /dev/null -P "$slow/" -P "$slow/0000-first.jpg"
        -e trace=getdents64,openat -e inject=getdents64:delay_enter=200000 -e inject=openat:delay_enter=20000)
    slow_rounds=${SLOW_ROUNDS:-3}
    echo "== A slow folder of 100,000 entries, $slow_rounds alternating rounds (about 25 s for each program)"
    for _ in $(seq "$slow_rounds"); do
        spot_round pixel_wait 120000 ombrix_slow "$ORANGE" -- "${slow_share[@]}" "$bin/Ombrix" "$slow"
        whole_round ls_slow -- "${slow_share[@]}" ls -f "$slow/"
    done
    report "Slow folder of 100,000 entries (200 ms a read, 20 ms an open), start to first picture" \
        ombrix_slow ls_slow ms 1.05 "one listing, ls -f"
fi

if row_on scale; then
    million=$work/million tree=$work/tree10k
    echo "== Building the 1,000,000-entry folder and the tree of 10,000 folders (once)"
    flat_folder "$million" 1000000 "$folder_picture"
    # 100 folders of 99 folders each, 10 names in every folder: 10,000 folders, 100,000 files.
    folder_tree "$tree" 100 100 10 "$folder_picture"
    subfolders_config=$work/config-subfolders
    mkdir -p "$subfolders_config/Ombrix"
    printf '[Settings]\nDelay=0\nSubfolders=1\n' >"$subfolders_config/Ombrix/Ombrix.conf"
    echo "== 1,000,000 entries and Subfolders over 10,000 folders, $rounds alternating rounds"
    for _ in $(seq "$rounds"); do
        spot_round pixel_wait 60000 ombrix_million "$ORANGE" -- "$bin/Ombrix" "$million"
        whole_round find_million -- find "$million" -maxdepth 1
        spot_round pixel_wait 60000 ombrix_tree "$ORANGE" -- \
            env XDG_CONFIG_HOME="$subfolders_config" "$bin/Ombrix" "$tree"
        whole_round find_tree -- find "$tree"
    done
    report "1,000,000 entries, start to first picture" ombrix_million find_million ms "" "find -maxdepth 1"
    report "1,000,000 entries, peak memory" ombrix_million find_million peak_kib "" "find -maxdepth 1"
    report "Subfolders over 10,000 folders, start to first picture" ombrix_tree find_tree ms "" find
    report "Subfolders over 10,000 folders, peak memory" ombrix_tree find_tree peak_kib "" find
fi
