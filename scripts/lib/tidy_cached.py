#!/usr/bin/env python3
"""clang-tidy over the sources of a build's compile database whose path matches a pattern,
each file's clean result kept in the user's cache folder. A file is checked again only when
its command, its own text or any header it includes (as the build's ninja recorded them),
.clang-tidy or clang-tidy itself changed: an unchanged tree costs a few seconds instead of
a quarter hour. Findings are never cached; they are printed and make the exit code 1.

Usage: tidy_cached.py BUILD_DIR PATTERN
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

TIDY = "clang-tidy"


def ninja_deps(build):
    """Object path -> the files it was compiled from, as ninja recorded them."""
    text = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    deps, current = {}, None
    for line in text.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = deps.setdefault(line.split(":")[0], [])
        elif current is not None:
            current.append(line.strip())
    return deps


def file_key(entry, deps, build, root, salt):
    """A digest of everything clang-tidy reads for this entry, paths taken relative to the
    checkout so that another clone of the same tree finds the same key."""
    digest = hashlib.sha256(salt)
    digest.update(entry["command"].replace(root, "@ROOT@").encode())
    for dep in sorted(deps):
        path = os.path.normpath(os.path.join(build, dep))
        digest.update(path.replace(root, "@ROOT@").encode())
        try:
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
        except OSError:
            digest.update(b"missing")
    return digest.hexdigest()


def object_of(entry):
    """The object file the entry's command writes, as ninja names it."""
    words = shlex.split(entry["command"])
    return words[words.index("-o") + 1] if "-o" in words else ""


def run_tidy(build, source):
    done = subprocess.run([TIDY, "-p", build, "--quiet", source], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def main():
    build, pattern = os.path.abspath(sys.argv[1]), re.compile(sys.argv[2])
    root = os.path.dirname(build)
    cache = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "ombrix", "clang-tidy")
    os.makedirs(cache, exist_ok=True)
    version = subprocess.run([TIDY, "--version"], capture_output=True, text=True, check=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as f:
        salt = version.encode() + f.read()
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if pattern.search(e["file"])]
    deps = ninja_deps(build)

    todo = []
    for entry in entries:
        output = object_of(entry)
        if output not in deps:
            todo.append((entry["file"], None))
            continue
        key = file_key(entry, deps[output], build, root, salt)
        if not os.path.exists(os.path.join(cache, key)):
            todo.append((entry["file"], key))
    print(f"clang-tidy: {len(entries) - len(todo)} of {len(entries)} files unchanged since a clean check")

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        runs = {pool.submit(run_tidy, build, source): (source, key) for source, key in todo}
        for run in concurrent.futures.as_completed(runs):
            source, key = runs[run]
            code, output = run.result()
            if code != 0:
                failed = 1
                print(f"clang-tidy: {os.path.relpath(source, root)}\n{output}", flush=True)
            elif key:
                open(os.path.join(cache, key), "w").close()
    return failed


if __name__ == "__main__":
    sys.exit(main())
