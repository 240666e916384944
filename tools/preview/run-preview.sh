#!/usr/bin/env bash
# Renders the preview pictures of a mission INI under Wine with the real fieldkit.asi:
#   run-preview.sh BUILD_ROOT MISSION.ini OUTDIR [HEALTH%] [WxH ...]
# Prints the pictures written. Exit code 3 when Wine cannot run programs here.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
root=$1 ini=$2 out=$3
shift 3
winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }
. "$src/scripts/wine-env.sh"
fk_env_start "$root"
if ! fk_wine_usable; then
  fk_env_stop
  exit 3
fi
mkdir -p "$out"
wine "$(winpath "$root/win/bin/hostsim_launcher.exe")" "$(winpath "$root/win/bin/fieldkit_preview.dll")" \
  "$(winpath "$ini")" "$(winpath "$out")" "$@" | tr -d '\r' | sed 's|^Z:||; s|\\|/|g'
rc=${PIPESTATUS[0]}
fk_env_stop
exit "$rc"
