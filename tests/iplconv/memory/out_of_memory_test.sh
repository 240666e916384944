#!/bin/sh
# A decompile whose text needs more memory than an address-space limit leaves: the converter says
# so and exits with 1, writing nothing, instead of aborting.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# "bnry", noii = 1500000 (0x0016E360), 17 zero fields, 1.5 million zero instance records (60 MB):
# under the 64 MiB input limit, but its text takes more than 100 MB.
{ printf 'bnry\140\343\026\000'; head -c 68 /dev/zero; head -c 60000000 /dev/zero; } > "$dir/big.ipl"
(
  ulimit -v 180000
  exec "$tool" decompile "$dir/big.ipl" "$dir/out.txt" 2> "$dir/err"
)
code=$?
echo "exit code $code: $(cat "$dir/err")"
[ "$code" -eq 1 ] || { echo "expected exit code 1"; exit 1; }
grep -q "^iplconv: $dir/big.ipl: not enough memory to convert this file$" "$dir/err" || { echo "message missing"; exit 1; }
[ ! -e "$dir/out.txt" ] || { echo "output written"; exit 1; }
# The same file converts when the memory is there.
"$tool" decompile "$dir/big.ipl" "$dir/out.txt" || exit 1
[ "$(head -c 5 "$dir/out.txt")" = "inst$(printf '\r')" ] || { echo "no text written"; exit 1; }
echo ok
