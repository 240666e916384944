#!/usr/bin/env python3
"""Checks that the player guide shows the widescreen change tables as the program prints them.

usage: table_in_guide.py TABLE_PROGRAM GUIDE
Every non-empty line the program prints must be a line of the guide, in the same order.
"""
import subprocess
import sys


def main():
    program, guide = sys.argv[1:3]
    printed = [l for l in subprocess.run([program], capture_output=True, text=True, check=True).stdout.splitlines() if l.strip()]
    lines = open(guide, encoding='utf-8').read().splitlines()
    at = 0
    for line in printed:
        try:
            at = lines.index(line, at) + 1
        except ValueError:
            print(f'not in the guide (or out of order): {line}')
            return 1
    print(f'{len(printed)} table lines found in the guide')
    return 0


if __name__ == '__main__':
    sys.exit(main())
