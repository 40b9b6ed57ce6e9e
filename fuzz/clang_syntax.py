#!/usr/bin/env python3
"""Compiles the sources of a folder as the fuzz build does: each source's command of the
normal build (compile_commands.json), with clang in place of the compiler, the fuzz build's
flags (fuzz/clang.flags) and -fsyntax-only.

    clang_syntax.py --compiler CLANG --flags FILE --commands compile_commands.json FOLDER

Exits 77 (the test is skipped) when no clang is given, 1 when a source does not compile."""
import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# What the build's commands write besides the object, which a syntax check does not.
OUTPUTS = {"-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


def syntax_command(entry, compiler, flags):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    while words and os.path.basename(words[0]) in ("ccache", "sccache"):
        words = words[1:]
    out = [compiler]
    skip = False
    for w in words[1:]:
        if skip:
            skip = False
        elif w in OUTPUTS:
            skip = True
        elif w not in DROPPED:
            out.append(w)
    return out + flags + ["-fsyntax-only"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", default="")
    parser.add_argument("--flags", required=True)
    parser.add_argument("--commands", required=True)
    parser.add_argument("folder")
    args = parser.parse_args()
    if not args.compiler or args.compiler.endswith("NOTFOUND"):
        print("no clang from 16 on is installed: nothing compiled")
        return 77
    with open(args.flags) as f:
        flags = [w for line in f if not line.startswith("#") for w in line.split()]
    with open(args.commands) as f:
        entries = json.load(f)
    folder = os.path.realpath(args.folder) + os.sep
    chosen = [
        e for e in entries
        if os.path.realpath(os.path.join(e["directory"], e["file"])).startswith(folder)
        and not e["file"].endswith(("_test.cpp", "_bench.cpp"))
    ]
    if not chosen:
        print(f"no source of {args.folder} in {args.commands}")
        return 1

    def run(entry):
        done = subprocess.run(syntax_command(entry, args.compiler, flags), cwd=entry["directory"],
                              capture_output=True, text=True)
        return entry["file"], done.returncode, done.stdout + done.stderr

    failed = 0
    with ThreadPoolExecutor(max_workers=2) as pool:
        for name, code, output in pool.map(run, chosen):
            print(f"{'ok' if code == 0 else 'FAILED'}: {name}")
            if code != 0:
                failed += 1
                print(output)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
