# The older interface of the Wine cases, for those not yet on driver.sh: w32_begin, and
# start_viewer taking the viewer's arguments as they are (Windows paths made by winpath).

source "$(dirname "${BASH_SOURCE[0]}")/driver.sh"

w32_begin() { e2e_begin; }
w32_cleanup() { e2e_cleanup; }

start_viewer() {
    wine "$OMBRIX_EXE" "$@" </dev/null >"$E2E_TMP/viewer.out" 2>"$E2E_TMP/viewer.err" &
    VIEWER_PID=$!
}
