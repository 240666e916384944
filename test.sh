#!/usr/bin/env bash
# Builds everything and runs every test: native cores (sanitizers, fuzz smoke runs), the checks of
# the built PE files, and the Windows tests under Wine in the host simulator.
# Extra arguments go to CTest (for example -R zones).
set -uo pipefail
src=$(cd "$(dirname "$0")" && pwd)
root=${FK_BUILD_ROOT:-$src/build}
"$src/scripts/setup.sh" || exit 1
. "$src/scripts/configure.sh"
. "$src/scripts/wine-env.sh"
fk_build_all "$src" "$root" || exit 1

status=0
jobs=${FK_TEST_JOBS:-$(nproc)}
echo "== native tests"
(cd "$root/native" && ctest --output-on-failure -j "$jobs" "$@") || status=1
echo "== built deliverables"
(cd "$root/win" && ctest --output-on-failure -j "$jobs" -L pe "$@") || status=1

echo "== Windows tests under Wine"
fk_env_start "$root"
trap fk_env_stop EXIT
if fk_wine_usable; then
  exclude=pe
  if fk_wine_emulated; then
    exclude='pe|native-wine-only'
    echo "Wine runs under qemu emulation here: tests labelled native-wine-only are not run."
  fi
  (cd "$root/win" && ctest --output-on-failure -j "$jobs" -LE "$exclude" "$@") || status=1
else
  echo "SKIPPED: Wine cannot run 32-bit programs on this machine (see docs/testing.md);"
  echo "the Windows tests were built but not run."
fi
exit $status
