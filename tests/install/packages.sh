# The two Debian packages the installation test checks before installing one: CPack's from a
# build tree and the one dpkg-buildpackage makes from debian/. Sourced by tests/install/run,
# after tests/e2e/lib.sh (fail, E2E_TMP).

# lint_package FILE...: lintian -I --pedantic on FILE (a .deb, or a .changes with its source
# and binaries). Any tag at all fails, so the hardening tags too; a tag that has to stay needs
# an override with its reason in debian/.
lint_package() {
    local out code=0
    out=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "$@" 2>&1) || code=$?
    # lintian's remark on being run as root is no finding.
    out=$(grep -vx 'running with root privileges is not recommended!' <<<"$out" || true)
    [ -z "$out" ] || echo "$out"
    [ "$code" -eq 0 ] && [ -z "$out" ] || fail "lintian -I --pedantic reports on $(basename "$1"):
$out"
}

# build_source_package REPO OUT: copies REPO's files as they are now (tracked and new ones,
# no build folders) to OUT/ombrix-VERSION and runs dpkg-buildpackage -us -uc there, so that
# its results land in OUT and the checkout stays as it was. Sets SOURCE_CHANGES to the path
# of the .changes file, which names the source package and the binary ones.
build_source_package() {
    local repo=$1 out=$2 version tree
    version=$(dpkg-parsechangelog -l "$repo/debian/changelog" -S Version) || fail "debian/changelog unreadable"
    tree="$out/ombrix-$version"
    mkdir -p "$tree"
    git -C "$repo" rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "$repo is no git checkout"
    (cd "$repo" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -xf - -C "$tree" || fail "could not copy the source tree"
    # Built on every core, through ccache where scripts/build uses it (paths taken relative to
    # the copy, whose folder is new each time).
    (cd "$tree" && source "$repo/scripts/lib/ccache.sh" && export CCACHE_BASEDIR="$tree" &&
        { [ ${#ccache_args[@]} -eq 0 ] || export CMAKE_CXX_COMPILER_LAUNCHER=ccache; } &&
        DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" dpkg-buildpackage -us -uc) \
        >"$out/dpkg-buildpackage.log" 2>&1 ||
        fail "dpkg-buildpackage: $(tail -n 30 "$out/dpkg-buildpackage.log")"
    SOURCE_CHANGES="$out/ombrix_${version}_$(dpkg --print-architecture).changes"
}

# same_packages A B: the two .deb files carry the same files and the same fields, the
# shared-library dependencies included.
same_packages() {
    local a=$1 b=$2 field
    diff <(package_paths "$a") <(package_paths "$b") >&2 ||
        fail "$(basename "$a") and $(basename "$b") carry different files"
    for field in Package Version Architecture Maintainer Section Priority Homepage Depends Recommends Description; do
        [ "$(dpkg-deb -f "$a" "$field")" = "$(dpkg-deb -f "$b" "$field")" ] ||
            fail "$field differs: '$(dpkg-deb -f "$a" "$field")' in $(basename "$a"), '$(dpkg-deb -f "$b" "$field")' in $(basename "$b")"
    done
}

# package_paths DEB: the paths a .deb holds, without the archive's root.
package_paths() { dpkg-deb -c "$1" | awk '$6 != "./" {print $6}' | sort; }

# install_deps_group REPO NAME: the packages of that group in REPO's scripts/install-deps.
install_deps_group() {
    awk -v group="$2" '$0 ~ "^" group "=\\(" {on = 1} on {print} on && /\)/ {on = 0}' "$1/scripts/install-deps" |
        sed "s/^$2=(//; s/)//" | tr -s ' \t' '\n\n' | grep -v '^$' | sort -u
}

# build_depends_match REPO: debian/control's Build-Depends are the viewer group of
# scripts/install-deps, which scripts/demo installs on a fresh machine to build and run, less
# the compiler (build-essential's, for dpkg-buildpackage) and what only the running viewer
# loads, the package's Recommends.
build_depends_match() {
    local control=$1/debian/control
    diff <(control_relations "$control" Build-Depends | grep -vx debhelper-compat) \
        <(install_deps_group "$1" viewer | grep -vx -e g++ $(control_relations "$control" Recommends | sed 's/^/-e /')) >&2 ||
        fail "debian/control's Build-Depends (<) and the viewer group of scripts/install-deps (>) differ"
}

# control_relations CONTROL FIELD: the package names of a relation field, one a line.
control_relations() {
    sed -n "/^$2:/,/^[^ ]/{s/^$2://;/^[^ ]/d;p}" "$1" | tr ',' '\n' | sed 's/[([].*//; s/^ *//; s/ *$//' |
        grep -v '^$' | sort -u
}
