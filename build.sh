#!/usr/bin/env bash
# Builds every deliverable into dist/ and lists what was built.
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
root=${FK_BUILD_ROOT:-$src/build}
"$src/scripts/setup.sh"
. "$src/scripts/configure.sh"
fk_build_all "$src" "$root"
cmake --install "$root/win" --prefix "$src/dist" >/dev/null
echo "Deliverables in $src/dist:"
(cd "$src/dist" && find . -type f -printf '%10s  %P\n' | sort -k2)
