#!/usr/bin/env bash
# Builds everything and runs every test: native cores (sanitizers, fuzz smoke runs) and the
# Windows tests under Wine. Extra arguments go to CTest (for example -R zones).
set -uo pipefail
src=$(cd "$(dirname "$0")" && pwd)
root=${FK_BUILD_ROOT:-$src/build}
"$src/scripts/setup.sh" || exit 1
. "$src/scripts/configure.sh"
. "$src/scripts/wine-env.sh"
fk_build_all "$src" "$root" || exit 1

fk_env_start "$root"
trap fk_env_stop EXIT
status=0
jobs=${FK_TEST_JOBS:-$(nproc)}
echo "== native tests"
(cd "$root/native" && ctest --output-on-failure -j "$jobs" "$@") || status=1
echo "== Windows tests under Wine"
(cd "$root/win" && ctest --output-on-failure -j "$jobs" "$@") || status=1
exit $status
