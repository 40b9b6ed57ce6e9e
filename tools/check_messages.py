#!/usr/bin/env python3
"""Every message code that the sources ask a message table for is a row of that table in the
staged databases, with a Spanish and a Basque text.

The codes are read from the sources where they stand as literals: the "MSG:" and "TTT:" tags
and the codes given to a message lookup (any call whose name speaks of a message) of the
print engine's windows; the "M_" codes of the filing manager; the code and type pairs and the
looked-up codes of the print program; the object word and number pairs of the numbered
tables. A code that the sources build at run time is not seen here.

Usage: check_messages.py SOURCE_DIR STAGE_DIR
"""
import os
import re
import sqlite3
import sys

# A literal followed by "+" is the start of a code built at run time: not a code.
CALL = re.compile(r'\b\w*(?:[Mm]ensaje|[Mm]essage)\w*\(\s*"([^"\\]+)"(?!\s*\+)')
TAG = re.compile(r'"(?:MSG|TTT):([A-Z0-9_]+)"')
CAPTION = re.compile(r'\bCargarMensajes\([^,()]+,\s*"([^"\\]+)"')
FILING = re.compile(r'"(M_[A-Z0-9_]+|\(TODOS\))"')
PAIR = re.compile(r'"(\d{3})",\s*"(GRV|AVI|MEN)"')
PROGRAM_CALL = re.compile(r'\b(?:strMensaje|mensaje|texto|paso|anotar|anotarGrave|AnotarGrave|'
                          r'AnotarAviso|anotarAviso)\(\s*"(\d{3})"')
NUMBERED = re.compile(r'\b(?:strMensaje|strMensajeInmediato|ObtenerMensaje)\(\s*"([A-Z]+)",\s*(\d+)\s*[,)]')
# A routine of one file (or class) that asks for a number of one object word: its calls with
# a literal number ask for that word's message.
WRAPPER = re.compile(r'\b(\w+)\(int32_t \w+[^)]*\)\s*(?:const\s*)?\{[^{}]*?'
                     r'(?:strMensaje|ObtenerMensaje)\(\s*"([A-Z]+)",\s*p_\w+')


def sources(top, folders):
    """The program sources (tests and benchmarks left out) of the folders, with their text."""
    for folder in folders:
        for root, _, files in os.walk(os.path.join(top, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                if name.endswith(("_test.cpp", "_bench.cpp", "_testing.h")) or "test" in name:
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                # Comments name codes too, but ask for none.
                text = re.sub(r"//[^\n]*", "", text)
                yield os.path.relpath(path, top), text


def rows(stage, database, sql):
    con = sqlite3.connect("file:" + os.path.join(stage, database) + "?mode=ro", uri=True)
    try:
        return con.execute(sql).fetchall()
    finally:
        con.close()


def texts(stage, database, sql):
    """Key -> (Spanish, Basque) of a table."""
    return {tuple(r[:-2]) if len(r) > 3 else r[0]: (r[-2], r[-1]) for r in rows(stage, database, sql)}


def check(found, table, name, problems):
    """found: key -> first source naming it."""
    for key, where in sorted(found.items()):
        shown = key if isinstance(key, str) else "/".join(str(k) for k in key)
        if key not in table:
            problems.append(f"{name}: '{shown}' (asked for in {where}) is missing")
            continue
        cas, eus = table[key]
        if not (cas or "").strip() or not (eus or "").strip():
            problems.append(f"{name}: '{shown}' (asked for in {where}) lacks a language's text")


def main(top, stage):
    problems = []
    counts = {}

    # The print engine's windows; both builds of the engine (the print program's and the
    # attached documents') read the same codes from their own copy of the table.
    engine = {}
    for path, text in sources(top, ["render/output", "render/documents", "render/model"]):
        for pattern in (CALL, TAG, CAPTION):
            for code in pattern.findall(text):
                engine.setdefault(code, path)
    counts["MI_MENSAJES_PROIMP"] = len(engine)
    for database in ("QM480R08.MDB", "_NQ/NQ08VB.mdb"):
        table = texts(stage, database, "SELECT CODIGO, DES_CAS, DES_EUS FROM MI_MENSAJES_PROIMP")
        check(engine, table, database + " MI_MENSAJES_PROIMP", problems)

    # The filing manager and the main program's side of it.
    filing = {}
    for path, text in sources(top, ["dispatch", "desk/presentacion"]):
        for code in FILING.findall(text):
            filing.setdefault(code, path)
    counts["PRESENTACION_MENSAJES"] = len(filing)
    check(filing, texts(stage, "QM480R08.MDB",
                        "SELECT CODIGO, DES_CAS, DES_EUS FROM PRESENTACION_MENSAJES"),
          "QM480R08.MDB PRESENTACION_MENSAJES", problems)

    # The print program: a code with its type where both stand together, else the code in
    # some type.
    pairs, codes = {}, {}
    for path, text in sources(top, ["printdesk"]):
        for code, kind in PAIR.findall(text):
            pairs.setdefault((code, kind), path)
        for code in PROGRAM_CALL.findall(text):
            codes.setdefault(code, path)
    counts["MI_MENSAJES"] = len(pairs) + len(codes)
    program = texts(stage, "QM480R08.MDB", "SELECT CODIGO, TIPO, DES_CAS, DES_EUS FROM MI_MENSAJES")
    check(pairs, program, "QM480R08.MDB MI_MENSAJES", problems)
    any_kind = {}
    for (code, _), value in program.items():
        any_kind.setdefault(code, value)
    check(codes, any_kind, "QM480R08.MDB MI_MENSAJES", problems)

    # The numbered tables: the main program's and the attached documents' own.
    for database, folders in (("QM480R08.MDB", [f for f in sorted(os.listdir(top))
                                                if f not in ("attached", "build", "data")
                                                and os.path.isdir(os.path.join(top, f))]),
                              ("_NQ/NQ08VB.mdb", ["attached"])):
        numbered = {}
        files = list(sources(top, folders))
        for path, text in files:
            for word, number in NUMBERED.findall(text):
                numbered.setdefault((word, int(number)), path)
            for name, word in WRAPPER.findall(text):
                # The files of the same class: its name before the first "_" of a suffix.
                stem = os.path.splitext(path)[0]
                for other, other_text in files:
                    other_stem = os.path.splitext(other)[0]
                    if other_stem == stem or other_stem.startswith(stem + "_"):
                        for number in re.findall(r'\b' + name + r'\(\s*(\d+)\s*[,)]', other_text):
                            numbered.setdefault((word, int(number)), other)
        counts[database + " MENSAJES"] = len(numbered)
        check(numbered, texts(stage, database, "SELECT OBJETO, CODIGO, TXT_CAS, TXT_EUS FROM MENSAJES"),
              database + " MENSAJES", problems)

    for name, n in counts.items():
        if n == 0:
            problems.append(f"{name}: no code found in the sources (the scan lost its way)")
    for p in problems:
        print(p)
    print(", ".join(f"{name} {n}" for name, n in counts.items()))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
