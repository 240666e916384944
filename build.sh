#!/usr/bin/env bash
# Builds every deliverable into dist/ and lists what was built.
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
root=${FK_BUILD_ROOT:-$src/build}
"$src/scripts/setup.sh"
. "$src/scripts/configure.sh"
fk_build_all "$src" "$root"
archive=$("$src/tools/pack-dist.sh" "$src" "$root")
echo "Deliverables in $src/dist:"
(cd "$src/dist" && find . -type f -printf '%10s  %P\n' | sort -k2)
echo "Archive: $archive"
# Showcase: what a player sees in each zone of the sample mission, rendered offline.
preview=$root/preview
status=0
"$src/tools/preview/run-preview.sh" "$root" "$src/docs/sample/mission.ini" "$preview" >"$root/preview.log" 2>&1 || status=$?
case $status in
  0) echo "Preview of docs/sample/mission.ini (tint, zone HUD panel, failure banner) in $preview:"
     sed 's/^/  /' "$root/preview.log" ;;
  3) echo "Preview skipped: Wine cannot run programs here." ;;
  *) echo "Preview failed (see $root/preview.log)." ;;
esac
