#!/usr/bin/env python3
"""Checks that the mission-maker reference names every export and every INI key of the code.

usage: check_reference.py SOURCE_ROOT [REFERENCE_DIR]
       check_reference.py --self-test SOURCE_ROOT

The reference is every page under REFERENCE_DIR (default SOURCE_ROOT/docs/reference) plus every
local Markdown page those pages link to. A name counts as documented when it appears in backticks
or as the function name of a backticked signature. Exit code 1 lists what is missing.
"""
import pathlib
import re
import shutil
import sys
import tempfile

# Calls that read a private-profile key, with the key as a string literal:
#   ReadInt("KEY", ...), ReadString("KEY", ...), ReadClamped(section, "KEY", ...),
#   GetPrivateProfileIntA("SECTION", "KEY", ...),
#   LookupGoalState(path, goal, "KEY", ...), KeyName(prefix, "KEY").
KEY_CALLS = [
    re.compile(r'\bRead(?:Int|String)\(\s*"([^"]+)"'),
    re.compile(r'\bReadClamped\(\s*\w+\s*,\s*"([^"]+)"'),
    re.compile(r'\bGetPrivateProfile(?:Int|String)A\(\s*"([^"]+)"\s*,\s*"([^"]+)"'),
    re.compile(r'\bLookupGoalState\([^;]*?"([^"]+)"'),
    re.compile(r'\bKeyName\([^,]+,\s*"([^"]+)"\)'),
]
# Keys that live in constants or key tables: `kGoalKey[] = "ZONES_ON"`, `kSection[] = "ZONES"`,
# rows `Bool("TXTON", ...)`, `{"BMET", K::...}`, and "Z%d"-style numbered keys.
KEY_CONSTANT = re.compile(r'\bk\w*(?:Key|Section)\w*\s*(?:\[\])?\s*=\s*"([^"]+)"')
KEY_TABLE_ROW = re.compile(r'(?:\b(?:Bool|Int|Float|Text)\(|\{)\s*"([A-Z0-9_]+)"\s*,\s*(?:F\(|IMG\(|K::)')
NUMBERED_KEY = re.compile(r'snprintf\(\s*\w+\s*,[^,]+,\s*"([A-Z_]+)%d"')


def code_files(root):
    for path in sorted((root / 'fieldkit').rglob('*')):
        if path.suffix in ('.cpp', '.h'):
            yield path


def ini_keys(root):
    """Every key and section name the INI code reads, from string literals in fieldkit/."""
    keys = {}
    for path in code_files(root):
        text = path.read_text(encoding='utf-8', errors='replace')
        if 'PrivateProfile' not in text and 'IniSection' not in text and 'HudKey' not in text \
                and 'LookupGoalState' not in text:
            continue
        found = []
        for pattern in KEY_CALLS:
            for m in pattern.finditer(text):
                found.extend(g for g in m.groups() if g)
        found += KEY_CONSTANT.findall(text)
        if 'HudKey' in text:
            found += KEY_TABLE_ROW.findall(text)
        found += [prefix + '0' for prefix in NUMBERED_KEY.findall(text)]
        for key in found:
            key = key.replace('%d', '0')
            keys.setdefault(key, str(path.relative_to(root)))
    return keys


def exports(root):
    """Every export listed in tests/exports/<deliverable>/*.txt ('#' lines are comments)."""
    names = {}
    for path in sorted((root / 'tests' / 'exports').rglob('*.txt')):
        for line in path.read_text(encoding='utf-8').splitlines():
            name = line.strip()
            if name and not name.startswith('#'):
                names.setdefault(name, str(path.relative_to(root)))
    return names


def reference_text(reference_dir):
    """The reference pages and the local pages they link to, transitively."""
    seen, pending, parts = set(), sorted(reference_dir.glob('*.md')), []
    while pending:
        page = pending.pop().resolve()
        if page in seen or not page.is_file():
            continue
        seen.add(page)
        text = page.read_text(encoding='utf-8')
        parts.append(text)
        for target in re.findall(r'\]\(([^)#\s]+\.md)(?:#[^)]*)?\)', text):
            pending.append(page.parent / target)
    return '\n'.join(parts)


def documented_names(text):
    names = set()
    for code in re.findall(r'`([^`]+)`', text):
        names.add(code.strip())
        names.add(code.strip().strip('[]'))
        names.update(re.findall(r'([A-Za-z_][\w:]*)\s*\(', code))
    return names


def missing(root, reference_dir):
    names = documented_names(reference_text(reference_dir))
    gaps = [(n, src, 'export') for n, src in exports(root).items() if n not in names]
    gaps += [(k, src, 'INI key') for k, src in ini_keys(root).items() if k not in names]
    return gaps


def check(root, reference_dir):
    gaps = missing(root, reference_dir)
    for name, src, kind in gaps:
        print(f'{kind} `{name}` ({src}) is missing from the reference')
    return 1 if gaps else 0


def self_test(root):
    """A copy of the reference with one export or one key taken out reports exactly that one more."""
    baseline = {(n, k) for n, _, k in missing(root, root / 'docs' / 'reference')}
    keys = ini_keys(root)
    for required in ('COUNT', 'Z0', 'DANGER_FAIL', 'ZONES_ON', 'FIXCAM_ON', 'PRESET', 'MODE', 'TXTON',
                     'BCX2', 'ABARON', 'I2TINT', 'ENABLED'):
        assert required in keys, f'key extraction lost {required}'
    cases = [('SprayAddSpotEx', 'export'), ('Zones_PollAction', 'export'),
             ('CClouds::RenderSkyPolys', 'export'), ('HEAL_RSTAR', 'INI key'), ('BCAVSH', 'INI key'),
             ('VEH_CAM', 'INI key')]
    for name, kind in cases:
        with tempfile.TemporaryDirectory() as tmp:
            docs = pathlib.Path(tmp) / 'docs'
            shutil.copytree(root / 'docs', docs)
            token = re.compile(r'(?<![\w:])' + re.escape(name) + r'(?![\w])')
            for page in docs.rglob('*.md'):
                text = page.read_text(encoding='utf-8')
                page.write_text(token.sub('REMOVED', text), encoding='utf-8')
            gaps = missing(root, docs / 'reference')
            assert {(n, k) for n, _, k in gaps} == baseline | {(name, kind)}, f'removing {name} gave {gaps}'
            print(f'removing {kind} {name}: reported')
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == '--self-test':
        return self_test(pathlib.Path(argv[2]))
    if len(argv) in (2, 3):
        root = pathlib.Path(argv[1])
        return check(root, pathlib.Path(argv[2]) if len(argv) == 3 else root / 'docs' / 'reference')
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
