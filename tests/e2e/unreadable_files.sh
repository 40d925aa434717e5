#!/usr/bin/env bash
# Entries that are not regular files (a FIFO, links to a FIFO or to an endless device) get the
# damaged-file report at once, first or later in the show, and never freeze the window; a
# picture whose folder was removed during the show is reported as not found; a
# movie and a picture with 255-byte names in a folder of 3,844 bytes play and show.
source "$(dirname "$0")/lib.sh"
e2e_begin

RED=ff0000 BLUE=0000ff

# close_report: Return on the report box ends the show with 2. Return goes to the box once it
# holds the focus: pressed as it maps, it reached the show's window (a character key, the next
# entry) on a loaded machine, and the viewer went on.
close_report() {
    local box
    box=$(wait_window "Ombrix" 10)
    key_to "$box" Return
    expect_exit "$VIEWER_PID" 2
}

# expect_report NUMBER PATH: the report box is up, names the file; Return ends the show with 2.
expect_report() {
    close_report
    viewer_stderr | grep -qF "Error $1: " || fail "no error $1: $(viewer_stderr)"
    viewer_stderr | grep -qF "$2 (not a regular file)" || fail "stderr: $(viewer_stderr)"
}

first=$(new_folder first)
mkfifo "$first/x.jpg"
start_viewer "$first"
expect_report 481 "$first/x.jpg"

endless=$(new_folder endless)
ln -s /dev/zero "$endless/zero.gif"
start_viewer "$endless"
expect_report 481 "$endless/zero.gif"

# A FIFO next in line: the look-ahead meets it while the first picture is on show.
later=$(new_folder later)
picture "$later/1.bmp" 100 100 red
mkfifo "$E2E_TMP/pipe"
ln -s "$E2E_TMP/pipe" "$later/2.jpg"
settings "Delay=60000"
start_viewer "$later"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
sleep 0.5
xdotool key Escape
expect_exit "$VIEWER_PID" 0
start_viewer "$later"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
xdotool key space
expect_report 481 "$later/2.jpg"

# The folder removed while its first picture is on show: the next one is not found (53), not
# refused (70), even though it was decoded ahead before the folder went.
removed=$(new_folder removed)
picture "$removed/1.bmp" 100 100 red
picture "$removed/2.bmp" 100 100 blue
start_viewer "$removed"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
rm -rf "$removed"
xdotool key space
close_report
viewer_stderr | grep -qF "Error 53: File not found: $removed/2.bmp" || fail "removed folder: $(viewer_stderr)"

movies=$(new_folder movies)
ln -s "$E2E_TMP/pipe" "$movies/clip.mpg"
start_viewer "$movies"
expect_report 482 "$movies/clip.mpg"

# Folders nested to 3,843 bytes plus the separator, then names of 255 bytes: each whole path
# is longer than the system lets a path be, yet every entry opens.
deep=$E2E_TMP
while [ ${#deep} -lt 3600 ]; do deep+=/$(printf 'd%.0s' $(seq 200)); done
deep+=/$(printf 'e%.0s' $(seq $((3843 - ${#deep} - 1))))
mkdir -p "$deep"
long=$(printf 'n%.0s' $(seq 251))
(cd "$deep" && movie "$long.mpg" 320 240 blue 2 && picture "$long.bmp" 100 100 red)
settings "Delay=60000" "SmallAction=0"
start_viewer "$deep"
wait_window "Ombrix 1.0" >/dev/null
wait_pixel 512 384 "$RED"
xdotool key space
wait_pixel 512 384 "$BLUE"
xdotool key Escape
expect_exit "$VIEWER_PID" 0
e2e_pass
