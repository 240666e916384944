#!/usr/bin/env bash
# Builds everything and runs every test: native cores (sanitizers, fuzz smoke runs), the checks of
# the built PE files, and the Windows tests under Wine in the host simulator.
# Extra arguments go to CTest (for example -R zones). FK_NATIVE_ONLY=1 leaves the Windows tests out
# (and says so); otherwise a run whose Windows tests could not run fails.
set -uo pipefail
src=$(cd "$(dirname "$0")" && pwd)
root=${FK_BUILD_ROOT:-$src/build}
native_only=${FK_NATIVE_ONLY:-0}
started=$SECONDS
"$src/scripts/setup.sh" || exit 1
. "$src/scripts/configure.sh"
. "$src/scripts/wine-env.sh"

# The Wine prefix is made ready beside the build: creating one takes many minutes under emulation.
mkdir -p "$root"
if [ "$native_only" != 1 ]; then
  rm -f "$root/wine-prefix.status"
  (if fk_prefix_prepare "$root"; then
     echo "Wine prefix ready after $((SECONDS - started)) s."
     echo ok >"$root/wine-prefix.status"
   else
     echo "$FK_WINE_WHY" >"$root/wine-prefix.status"
   fi) >"$root/wine-prefix.log" 2>&1 &
  prefix_job=$!
fi
fk_build_all "$src" "$root" || exit 1
echo "Built after $((SECONDS - started)) s."

status=0
jobs=${FK_TEST_JOBS:-$(nproc)}
echo "== native tests"
(cd "$root/native" && ctest --output-on-failure -j "$jobs" "$@") || status=1
echo "== built deliverables"
(cd "$root/win" && ctest --output-on-failure -j "$jobs" -L pe "$@") || status=1

if [ "$native_only" = 1 ]; then
  echo "NATIVE ONLY (FK_NATIVE_ONLY=1): the Windows tests were built but not run."
  exit $status
fi

echo "== Windows tests under Wine"
wait "$prefix_job"
cat "$root/wine-prefix.log"
prefix_status=$(cat "$root/wine-prefix.status" 2>/dev/null || echo "the Wine prefix was not prepared")
if [ "$prefix_status" != ok ]; then
  echo "FAILED: the Windows tests did not run: $prefix_status (see docs/testing.md)."
  exit 1
fi
fk_env_start "$root"
trap fk_env_stop EXIT
if ! fk_wine_usable; then
  echo "FAILED: the Windows tests did not run: $FK_WINE_WHY (see docs/testing.md)."
  exit 1
fi
exclude=pe
if fk_wine_emulated; then
  exclude='pe|native-wine-only'
  echo "Wine runs under qemu emulation here: tests labelled native-wine-only are not run."
fi
wine_started=$SECONDS
(cd "$root/win" && ctest --output-on-failure -j "$jobs" -LE "$exclude" "$@") || status=1
echo "Windows tests took $((SECONDS - wine_started)) s; the whole run $((SECONDS - started)) s."
exit $status
