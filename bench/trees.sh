# Folders for bench/run's slow-folder and scale rows, built once and reused: each ends with a
# stamp file that names what it holds, so a half-built or differently shaped folder is rebuilt.
# Source this file.

# names FIRST LAST: camera-like names IMG_0000001.jpg ... one a line (zero-byte files all of
# them, so that every entry reaches the viewer's list and its sort, as a real folder's would).
names() { awk -v a="$1" -v b="$2" 'BEGIN { for (i = a; i <= b; i++) printf "IMG_%07d.jpg\n", i }'; }

# fresh FOLDER SHAPE: true when FOLDER was built with SHAPE; otherwise empties it for a build.
fresh() {
    [ "$(cat "$1/.stamp" 2>/dev/null)" = "$2" ] && return 0
    rm -rf "$1"
    mkdir -p "$1"
    return 1
}

# flat_folder FOLDER COUNT PICTURE: COUNT entries, PICTURE copied as 0000-first.jpg (which sorts
# before every IMG_ name) and COUNT - 1 zero-byte IMG_ files.
flat_folder() {
    local folder=$1 count=$2 picture=$3 shape="flat $2 $(stat -c %s "$3")"
    fresh "$folder" "$shape" && return 0
    cp "$picture" "$folder/0000-first.jpg"
    (cd "$folder" && names 1 $((count - 1)) | xargs touch)
    echo "$shape" >"$folder/.stamp"
}

# folder_tree ROOT TOPS INNER FILES PICTURE: TOPS folders under ROOT, each holding INNER - 1
# folders of its own (TOPS * INNER folders in all), every folder FILES zero-byte IMG_ files;
# PICTURE copied to ROOT as 0000-first.jpg, first in the sorted list of the whole tree.
folder_tree() {
    local root=$1 tops=$2 inner=$3 files=$4 picture=$5 shape="tree $2 $3 $4 $(stat -c %s "$5")"
    fresh "$root" "$shape" && return 0
    cp "$picture" "$root/0000-first.jpg"
    local t
    for t in $(seq -w 1 "$tops"); do
        mkdir "$root/d$t"
        (cd "$root/d$t" && seq -w 1 $((inner - 1)) | sed 's/^/e/' | xargs mkdir)
    done
    # Every folder gets the same file names, made in one pass per name.
    find "$root" -mindepth 1 -type d >"$root/.folders"
    local n
    for n in $(names 1 "$files"); do sed "s|\$|/$n|" "$root/.folders" | xargs touch; done
    rm "$root/.folders"
    echo "$shape" >"$root/.stamp"
}
