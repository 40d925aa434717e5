#!/usr/bin/env bash
# OmbrixDetach leaves nothing of the tools behind: the temporary files that killed saves left
# (the viewer's settings, the tools' store, a published file) go with the files they belong to,
# and the folders OmbrixAttach made for the file managers go once they are empty. A folder that
# was there before attach, a file of the user's, and a symlink named like one of our
# temporaries stay, and so does the data folder itself.
source "$(dirname "$0")/lib.sh"
e2e_begin

bin=$(dirname "$OMBRIX_BIN")
run_tool() {
    env -u DISPLAY "$bin/$1" </dev/null 2>"$E2E_TMP/tool.err" || fail "$1 ($case): $(cat "$E2E_TMP/tool.err")"
    [ -s "$E2E_TMP/tool.err" ] && fail "$1 ($case) printed: $(cat "$E2E_TMP/tool.err")"
    return 0
}
# Everything below a folder, as relative paths (hidden files too), on one line.
below() { [ -d "$1" ] && (cd "$1" && find . -mindepth 1 | sort | tr '\n' ' '); }
stray=tmp-0123456789ab
keep="$E2E_TMP/keep.txt"

# case | folders below the data folder before attach | what is planted after attach |
# what is left below the data folder | what is left in the settings folder
while IFS='|' read -r case before planted left_data left_config; do
    rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
    echo keep >"$keep"
    for folder in $before; do mkdir -p "$XDG_DATA_HOME/$folder"; done
    settings "Delay=3"
    run_tool OmbrixAttach
    nemo=$(cd "$XDG_DATA_HOME/nemo/actions" && ls ombrix-*.nemo_action)
    for thing in $planted; do
        case $thing in
            settings-stray) : >"$XDG_CONFIG_HOME/Ombrix/.Ombrix.conf.$stray" ;;
            store-stray) : >"$XDG_DATA_HOME/Ombrix/.classes.reg.$stray" ;;
            published-stray) : >"$XDG_DATA_HOME/nemo/actions/.$nemo.$stray" ;;
            linked-stray) ln -s "$keep" "$XDG_CONFIG_HOME/Ombrix/.Ombrix.conf.$stray" ;;
            user-script) echo mine >"$XDG_DATA_HOME/nautilus/scripts/mine" ;;
        esac
    done
    run_tool OmbrixDetach
    [ "$(below "$XDG_DATA_HOME")" = "$left_data" ] || fail "$case: left in the data folder: $(below "$XDG_DATA_HOME")"
    [ "$(below "$XDG_CONFIG_HOME/Ombrix")" = "$left_config" ] ||
        fail "$case: left in the settings folder: $(below "$XDG_CONFIG_HOME/Ombrix")"
    [ -d "$XDG_DATA_HOME" ] || fail "$case: the data folder itself went"
    [ "$(cat "$keep")" = keep ] || fail "$case: a symlink's target was touched"
done <<CASES
nothing else||||
strays of killed saves||settings-stray store-stray published-stray|||
folders that were there|kio nemo/actions|settings-stray|./kio ./nemo ./nemo/actions ||
a file of the user's||user-script published-stray|./nautilus ./nautilus/scripts ./nautilus/scripts/mine ||
a symlink named as a stray||linked-stray||./.Ombrix.conf.$stray 
CASES
e2e_pass
