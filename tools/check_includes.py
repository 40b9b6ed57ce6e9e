#!/usr/bin/env python3
"""Checks the direction of every #include of the source tree.

The layers are the folders of KORVA_FOLDERS in the top-level CMakeLists.txt, lowest first: a
file may include only its own folder and the folders listed before it. testing/ stands above
everything it serves: library code of no folder includes it; tests (*_test.cpp, *_bench.cpp
and the headers only tests include) may, besides what their folder may include. Inside
platform/ every subfolder is a component, and the includes between components must not
close a cycle. What sits in an internal/ folder is included only from beside that folder or
below it.

Usage: check_includes.py <source-root>. Prints one line per fault and exits 1 when there is
any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]', re.MULTILINE)
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c')
TESTING = 'testing'
PLATFORM = 'platform'


def layer_folders(root):
    """The folders of KORVA_FOLDERS, lowest first."""
    with open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'set\s*\(\s*KORVA_FOLDERS\s+([^)]*)\)', text)
    if not m:
        raise SystemExit('KORVA_FOLDERS not found in CMakeLists.txt')
    return m.group(1).split()


def source_files(root, folders):
    for folder in folders:
        top = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith('.'))
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, '/')


def read_includes(root, path):
    """(line number, included path) of every include of a file."""
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
        text = f.read()
    result = []
    for m in INCLUDE.finditer(text):
        line = text.count('\n', 0, m.start()) + 1
        result.append((line, m.group(1)))
    return result


def is_test_source(path):
    name = path.rsplit('/', 1)[-1]
    return name.endswith(('_test.cpp', '_bench.cpp'))


def test_code(files, includes):
    """The files that only tests use: the test sources and, repeatedly, the headers that
    only test code includes."""
    includers = {f: set() for f in files}
    for f, incs in includes.items():
        for _, target in incs:
            if target in includers:
                includers[target].add(f)
    tests = {f for f in files if is_test_source(f)}
    changed = True
    while changed:
        changed = False
        for f in files:
            if f in tests or f.endswith('.cpp'):
                continue
            if includers[f] and includers[f] <= tests:
                tests.add(f)
                changed = True
    return tests


def component(path):
    """The platform component of a path (platform/db/x.h gives db), or None."""
    parts = path.split('/')
    if len(parts) >= 3 and parts[0] == PLATFORM:
        return parts[1]
    return None


def find_cycles(edges):
    """Every cycle of the component graph, each once, as a list of components."""
    cycles = []
    seen = set()
    nodes = sorted(set(edges) | {b for a in edges for b in edges[a]})

    def walk(start, node, trail):
        for nxt in sorted(edges.get(node, ())):
            if nxt == start:
                key = frozenset(trail)
                if key not in seen:
                    seen.add(key)
                    cycles.append(trail + [start])
            elif nxt not in trail and nxt > start:
                walk(start, nxt, trail + [nxt])

    for n in nodes:
        walk(n, n, [n])
    return cycles


def check(root):
    folders = layer_folders(root)
    rank = {f: i for i, f in enumerate(folders)}
    files = list(source_files(root, folders))
    includes = {f: read_includes(root, f) for f in files}
    tests = test_code(set(files), includes)
    faults = []
    edges = {}
    evidence = {}
    for f in files:
        own = f.split('/', 1)[0]
        for line, target in includes[f]:
            top = target.split('/', 1)[0]
            if top not in rank or '/' not in target:
                continue
            where = f'{f}:{line}: includes "{target}"'
            if top == TESTING and own != TESTING:
                if f not in tests:
                    faults.append(f'{where}: only tests may include {TESTING}/')
            elif rank[top] > rank[own]:
                faults.append(f'{where}: {top}/ is above {own}/ in the layer table')
            if '/internal/' in target:
                owner = target.split('/internal/', 1)[0] + '/'
                if not f.startswith(owner):
                    faults.append(f'{where}: internal to {owner}')
            a, b = component(f), component(target)
            if a and b and a != b:
                edges.setdefault(a, set()).add(b)
                evidence.setdefault((a, b), where)
    for cycle in find_cycles(edges):
        steps = [evidence[(cycle[i], cycle[i + 1])] for i in range(len(cycle) - 1)]
        faults.append('platform components in a cycle: ' + ' -> '.join(cycle) + '\n    ' +
                      '\n    '.join(steps))
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include fault(s)')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
