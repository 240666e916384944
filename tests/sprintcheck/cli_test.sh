#!/bin/sh
# sprintcheck on files: the printed lines and the exit codes 0 (all write), 1 (a line skipped or
# with a warning), 2 (no file, or a folder).
set -u
tool=$1 dir=$2
fail() { echo "FAIL: $*"; exit 1; }
printf '# ok\r\n0x00858B24 100 4\r\n' > "$dir/good.txt"
printf '0x00401000 P 5\n0x00401000 P 200\n' > "$dir/bad.txt"
out=$("$tool" "$dir/good.txt"); rc=$?
[ $rc -eq 0 ] || fail "good file exit $rc"
echo "$out" | grep -qx 'line 2: 0x00858B24 integer: 64 00 00 00' || fail "good file output: $out"
out=$("$tool" "$dir/bad.txt"); rc=$?
[ $rc -eq 1 ] || fail "bad file exit $rc"
echo "$out" | grep -q '^line 2: skipped: SIZE "200" is -56' || fail "bad file output: $out"
echo "$out" | grep -qx "$dir/bad.txt: 1 line(s) write, 1 skipped" || fail "summary: $out"
"$tool" "$dir/missing.txt" 2>/dev/null; rc=$?
[ $rc -eq 2 ] || fail "missing file exit $rc"
printf '0x00401000\t0x90\n0x00401001 0x90\n' > "$dir/tab.txt"
out=$("$tool" "$dir/tab.txt"); rc=$?
[ $rc -eq 1 ] || fail "tab file exit $rc"
echo "$out" | grep -qx 'line 1: 0x00401000 integer: 00' || fail "tab file bytes: $out"
echo "$out" | grep -q '^line 1: warning: tab in the line' || fail "tab file warning: $out"
echo "$out" | grep -qx "$dir/tab.txt: 2 line(s) write, 0 skipped, 1 with a warning" || fail "tab summary: $out"
mkdir -p "$dir/folder.txt"
"$tool" "$dir/folder.txt" 2>/dev/null; rc=$?
[ $rc -eq 2 ] || fail "folder exit $rc"
echo ok
