#!/usr/bin/env python3
"""Fails when two of the built static libraries define the same strong symbol.

A program links many of our libraries at once; when two of them define one symbol, the
linker keeps whichever it meets first and the other library silently runs code written for
another class. Each library keeps its code in a namespace of its own so that this cannot
happen; this check keeps it so. Weak symbols (inline functions, template instances) are
shared on purpose and not judged.

Also fails when a library source opens the bare system namespace ("namespace korva {")
instead of its library's own ("namespace korva { inline namespace vault {"), so that a new
file cannot bring the clash back.

Usage: check_symbols.py --nm NM [--root SOURCE_ROOT] LIBRARY.a ...
Prints one line per fault and exits 1 when there is any.
"""
import argparse
import os
import re
import subprocess
import sys

# nm's letters for symbols that a library defines and the linker must not see twice:
# text, initialised and uninitialised data, read-only data. GNU-unique objects (inline
# variables, statics of inline functions) are shared on purpose, as weak symbols are.
STRONG = set('TDBR')
# The library's own namespace opens on the same line as a block of its own: tag tools (Universal
# Ctags) read no definition inside the nested form "namespace korva::inline vault {".
BARE_NAMESPACE = re.compile(
    r'^namespace korva(?: \{(?!\s*inline namespace [A-Za-z_]\w* \{)|::inline )', re.MULTILINE)
LIBRARY_FOLDERS = ('base', 'common', 'catalog', 'store', 'notices', 'checks', 'screens',
                   'ledger', 'integrity', 'bridge', 'render', 'markup', 'dispatch', 'intake',
                   'vault', 'attached', 'printdesk', 'desk', 'shell')


def defined_symbols(nm, library):
    """The strong symbols that one archive defines (mangled names)."""
    out = subprocess.run([nm, '--defined-only', '-g', library], check=True,
                         capture_output=True, text=True).stdout
    symbols = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in STRONG:
            symbols.add(parts[2])
    return symbols


def demangled(nm_symbols):
    """Readable names for the given mangled ones, in order."""
    try:
        out = subprocess.run(['c++filt'], input='\n'.join(nm_symbols), check=True,
                             capture_output=True, text=True).stdout
        return out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return list(nm_symbols)


def clashes(nm, libraries):
    """{symbol: [libraries defining it]} for every symbol defined by two or more."""
    owners = {}
    for library in libraries:
        for symbol in defined_symbols(nm, library):
            owners.setdefault(symbol, []).append(os.path.basename(library))
    return {s: libs for s, libs in owners.items() if len(libs) > 1}


def bare_namespace_files(root):
    """Library sources (tests and benchmarks aside) that open 'namespace korva {'."""
    found = []
    for folder in LIBRARY_FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(('.h', '.cpp')) or name.endswith(('_test.cpp', '_bench.cpp')):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding='utf-8', errors='replace') as f:
                    text = f.read()
                m = BARE_NAMESPACE.search(text)
                if m:
                    line = text.count('\n', 0, m.start()) + 1
                    found.append(f'{os.path.relpath(path, root)}:{line}')
    return found


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument('--nm', default='nm')
    parser.add_argument('--root')
    parser.add_argument('libraries', nargs='*')
    args = parser.parse_args(argv)
    faults = []
    found = clashes(args.nm, args.libraries)
    names = sorted(found)
    for symbol, readable in zip(names, demangled(names)):
        faults.append(f'{readable}: defined by {", ".join(sorted(found[symbol]))}')
    if args.root:
        for where in bare_namespace_files(args.root):
            faults.append(f'{where}: opens namespace korva without its library\'s own as'
                          ' "namespace korva { inline namespace LIBRARY {"')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
