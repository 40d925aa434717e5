#!/usr/bin/env bash
# The folder-command tools take no argument they do not know: --help, -h and --version print
# to stdout and exit 0, anything else is an error naming the argument with exit 1, and in
# both cases the settings, the store and the published files stay exactly as they were.
source "$(dirname "$0")/lib.sh"
e2e_begin

bin=$(dirname "$OMBRIX_BIN")
# Every file the tools or the viewer own, with its size, time of change and content.
state() {
    find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -exec stat -c '%n %s %y' {} + | sort
    find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -type f -exec md5sum {} + | sort
}

for published in no yes; do
    if [ "$published" = yes ]; then
        env -u DISPLAY "$bin/OmbrixAttach" </dev/null || fail "OmbrixAttach failed"
        [ -n "$(ls "$XDG_DATA_HOME"/nemo/actions/)" ] || fail "nothing was published"
    fi
    settings "Delay=3"
    before=$(state)
    # tool | arguments | exit code | what stdout starts with, or the argument named on stderr
    while IFS='|' read -r tool args want expected; do
        read -ra argv <<<"$args"
        [ "$args" = "''" ] && argv=("")
        code=0
        env -u DISPLAY "$bin/$tool" "${argv[@]}" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
        what="$tool $args (published: $published)"
        [ "$code" -eq "$want" ] || fail "$what exited $code: $(cat "$E2E_TMP/err")"
        if [ "$want" -eq 0 ]; then
            [[ "$(cat "$E2E_TMP/out")" == "$expected"* ]] || fail "$what printed: $(cat "$E2E_TMP/out")"
            [ -s "$E2E_TMP/err" ] && fail "$what wrote to stderr: $(cat "$E2E_TMP/err")"
        else
            grep -qF -- "unknown argument \"$expected\"" "$E2E_TMP/err" || fail "$what: stderr: $(cat "$E2E_TMP/err")"
            [ -s "$E2E_TMP/out" ] && fail "$what printed: $(cat "$E2E_TMP/out")"
        fi
        [ "$(state)" = "$before" ] || fail "$what changed files: $(diff <(echo "$before") <(state))"
    done <<'CASES'
OmbrixDetach|--help|0|Usage: OmbrixDetach
OmbrixDetach|-h|0|Usage: OmbrixDetach
OmbrixDetach|--version|0|OmbrixDetach 
OmbrixDetach|--force|1|--force
OmbrixDetach|''|1|
OmbrixDetach|--help --version|1|--version
OmbrixDetach|/tmp|1|/tmp
OmbrixAttach|--help|0|Usage: OmbrixAttach
OmbrixAttach|-h|0|Usage: OmbrixAttach
OmbrixAttach|--version|0|OmbrixAttach 
OmbrixAttach|--verbose|1|--verbose
OmbrixAttach|--help -h|1|-h
OmbrixAttach|/tmp|1|/tmp
CASES
done

for tool in OmbrixAttach OmbrixDetach; do
    version=$(env -u DISPLAY "$bin/$tool" --version)
    [[ "$version" =~ ^$tool\ [0-9]+\.[0-9]+(\.[0-9]+)*$ ]] || fail "$tool --version printed: $version"
done
code=0
env -u DISPLAY "$bin/OmbrixDetach" --help >/dev/full 2>/dev/null || code=$?
[ "$code" -eq 1 ] || fail "a failed write of the help exited $code"
e2e_pass
