#!/usr/bin/env python3
"""Checks exported names decorated as a Windows C++ compiler (MSVC) decorates them.

usage: msvc_names_check.py UNDNAME EXPORTS_DIR DECLARATIONS_TSV

DECLARATIONS_TSV holds one "decorated<TAB>declaration" line per name. Every decorated name must
demangle with UNDNAME (llvm-undname) to its declaration, and the decorated names of the export
lists (*.txt in EXPORTS_DIR, names starting with '?') must be exactly the table's names.
"""
import pathlib
import subprocess
import sys


def listed_names(folder):
    names = set()
    for path in sorted(pathlib.Path(folder).glob('*.txt')):
        for line in path.read_text().splitlines():
            line = line.strip()
            if line.startswith('?'):
                names.add(line)
    return names


def demangle(undname, name):
    out = subprocess.run([undname, name], capture_output=True, text=True, check=True).stdout
    lines = [line for line in out.splitlines() if line.strip()]
    return lines[-1] if lines else ''


def main():
    undname, folder, table = sys.argv[1:4]
    rows = [line.split('\t') for line in pathlib.Path(table).read_text().splitlines() if line.strip()]
    ok = True
    for name, declaration in rows:
        got = demangle(undname, name)
        if got != declaration:
            print(f'{name}\n  demangles to {got}\n  expected     {declaration}')
            ok = False
    listed, tabled = listed_names(folder), {name for name, _ in rows}
    for name in sorted(listed - tabled):
        print(f'exported but not in the declaration table: {name}')
        ok = False
    for name in sorted(tabled - listed):
        print(f'in the declaration table but not exported: {name}')
        ok = False
    print(f'{len(rows)} decorated names checked' if ok else 'decorated names differ')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
