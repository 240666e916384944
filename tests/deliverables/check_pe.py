#!/usr/bin/env python3
"""Checks a built PE file: it imports system DLLs only, and exports exactly the expected names.

usage: check_pe.py OBJDUMP FILE [EXPECTED_EXPORTS_DIR [LOADED_BY_NAME]]
The expected exports are the union of the lines of every *.txt in EXPECTED_EXPORTS_DIR
(blank lines and lines starting with '#' ignored); without the folder, nothing may be exported.
LOADED_BY_NAME, when the file exists, lists system DLLs the file loads at run time and must not
import (so that it still loads where they are missing), in the same line format.
"""
import os
import re
import subprocess
import sys

SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "winmm.dll", "ole32.dll",
    "oleaut32.dll", "mfplat.dll", "mfreadwrite.dll", "mf.dll", "d3d9.dll", "msvcrt.dll",
    "comctl32.dll", "comdlg32.dll", "shell32.dll", "shlwapi.dll", "uxtheme.dll", "version.dll",
    "ntdll.dll", "ws2_32.dll", "dinput8.dll", "gdiplus.dll", "propsys.dll", "mfuuid.dll",
}


def read_pe(objdump, path):
    text = subprocess.run([objdump, "-p", path], capture_output=True, text=True, check=True).stdout
    imports = {m.lower() for m in re.findall(r"DLL Name: (\S+)", text)}
    exports = set()
    in_table = False
    for line in text.splitlines():
        if line.startswith("[Ordinal/Name Pointer] Table"):
            in_table = True
            continue
        if in_table:
            m = re.match(r"\s+\[\s*\d+\]\s+(\S+)", line)
            if not m:
                in_table = False
                continue
            exports.add(m.group(1))
    return imports, exports


def read_lines(path):
    with open(path) as f:
        return {line.strip() for line in f if line.strip() and not line.strip().startswith("#")}


def expected_exports(folder):
    names = set()
    if folder and os.path.isdir(folder):
        for entry in sorted(os.listdir(folder)):
            if entry.endswith(".txt"):
                names |= read_lines(os.path.join(folder, entry))
    return names


def main():
    objdump, path = sys.argv[1], sys.argv[2]
    folder = sys.argv[3] if len(sys.argv) > 3 else None
    by_name = sys.argv[4] if len(sys.argv) > 4 else None
    imports, exports = read_pe(objdump, path)
    ok = True
    if by_name and os.path.isfile(by_name):
        imported = sorted(imports & {n.lower() for n in read_lines(by_name)})
        if imported:
            print(f"{os.path.basename(path)} imports DLLs it must load by name: {', '.join(imported)}")
            ok = False
    foreign = sorted(i for i in imports if i not in SYSTEM_DLLS and not i.startswith("api-ms-win-"))
    if foreign:
        print(f"{os.path.basename(path)} imports non-system DLLs: {', '.join(foreign)}")
        ok = False
    want = expected_exports(folder)
    if exports != want:
        missing, extra = sorted(want - exports), sorted(exports - want)
        if missing:
            print(f"{os.path.basename(path)} is missing exports: {', '.join(missing)}")
        if extra:
            print(f"{os.path.basename(path)} exports unexpected names: {', '.join(extra)}")
        ok = False
    print(f"{os.path.basename(path)}: {len(imports)} imports, {len(exports)} exports")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
