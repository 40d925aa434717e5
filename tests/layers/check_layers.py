#!/usr/bin/env python3
"""Checks the build's layers as CMake's own dependency graph shows them: no cycle, and no
product target that depends on one of a higher layer (base -> core -> platform -> front ends
-> tools). Usage: check_layers.py SOURCE_DIR WORK_DIR [CMAKE_OPTION...]"""

import re
import subprocess
import sys
from pathlib import Path

# A product target may use its own layer and those below it.
LAYERS = {
    "ombrix_base": 0,
    "ombrix_core": 1,
    "ombrix_careful_file": 2, "ombrix_posix": 2, "ombrix_user_folders": 2, "ombrix_win32": 2,
    "ombrix_settings_store": 2, "ombrix_session_bus": 2,
    "ombrix_icon": 3, "ombrix_report": 3, "ombrix_ui": 3, "ombrix_ui_resources_1": 3, "ombrix_movie": 3,
    "Ombrix": 3,
    "ombrix_association": 4, "ombrix_tool_common": 4, "OmbrixAttach": 4, "OmbrixDetach": 4,
}
LAYER_NAMES = ["base", "core", "platform", "front end", "tools"]


def dependency_graph(source, work, options):
    dot = Path(work) / "deps.dot"
    subprocess.run(["cmake", "-S", source, "-B", work, "-G", "Ninja", f"--graphviz={dot}", *options],
                   check=True, stdout=subprocess.DEVNULL)
    text = dot.read_text()
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
    graph = {name: set() for name in names.values()}
    for source_node, target_node in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        # gtest_discover_tests makes a test program depend on itself in CMake's graph: no layer
        # question, and no cycle through anything else.
        if source_node != target_node:
            graph[names[source_node]].add(names[target_node])
    return graph


def cycles(graph):
    found, state = [], {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for next_node in sorted(graph.get(node, ())):
            if state.get(next_node) == "open":
                found.append(path[path.index(next_node):] + [next_node])
            elif next_node not in state:
                visit(next_node, path)
        path.pop()
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [])
    return found


def layer_faults(graph):
    faults = []
    for target in sorted(graph):
        if target.lower().startswith("ombrix") and target not in LAYERS:
            faults.append(f"{target}: a product target in no layer (add it to LAYERS)")
            continue
        if target not in LAYERS:
            continue
        for used in sorted(graph[target]):
            if used in LAYERS and LAYERS[used] > LAYERS[target]:
                faults.append(f"{target} ({LAYER_NAMES[LAYERS[target]]}) uses {used} "
                              f"({LAYER_NAMES[LAYERS[used]]}), a higher layer")
    return faults


def main():
    source, work, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    graph = dependency_graph(source, work, options)
    faults = [" -> ".join(cycle) + ": a cycle" for cycle in cycles(graph)] + layer_faults(graph)
    for fault in faults:
        print(fault, file=sys.stderr)
    if not faults:
        products = sorted(t for t in graph if t in LAYERS)
        print(f"layers hold for {len(products)} product targets: {' '.join(products)}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
