#!/usr/bin/env bash
# Builds the benchmarks in the build folder of ./test.sh (reused when it is there) and runs them:
# natively every module's host-free figures and the whole fieldkit frame with its tables a
# quarter, half and all full; then, under Wine, the real plug-ins in the simulated host (there
# only ratios and counts mean something). Ends with the whole-frame line of the native run:
#   frame-budget: <total> us of 16 us (pass|over)
# FK_NATIVE_ONLY=1 leaves the Wine part out. Benchmarks print figures; they never fail the run.
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
root=${FK_BUILD_ROOT:-$src/build}
native_only=${FK_NATIVE_ONLY:-0}
"$src/scripts/setup.sh" || exit 1
. "$src/scripts/wine-env.sh"

native_benches=(fieldkit_frame_bench zones_frame_bench zonehud_frame_bench corpses_core_bench spawner_monitor_bench
                seccam_core_bench spray_core_bench pointersky_bench widescreen_bench patchscript_bench
                iplconv_bench video_convert_bench)
host_benches=(fieldkit_frame_host_bench zones_hook_bench zonehud_hook_bench corpses_host_bench seccam_host_bench
              spawner_host_bench)

CC=clang CXX=clang++ cmake -S "$src" -B "$root/native" -G Ninja >/dev/null || exit 1
cmake --build "$root/native" --target "${native_benches[@]}" || exit 1

frame_line=""
for b in "${native_benches[@]}"; do
  exe=$(find "$root/native/bench" -type f -name "$b" -perm -u+x | head -n 1)
  echo "== $b"
  out=$("$exe")
  printf '%s\n' "$out" | grep -v '^frame-budget:'
  if [ "$b" = fieldkit_frame_bench ]; then frame_line=$(printf '%s\n' "$out" | grep '^frame-budget:'); fi
done

if [ "$native_only" = 1 ]; then
  echo "NATIVE ONLY (FK_NATIVE_ONLY=1): the benchmarks in the simulated host were not run."
else
  cmake -S "$src" -B "$root/win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-i686.cmake" >/dev/null || exit 1
  cmake --build "$root/win" --target fieldkit hostsim_launcher "${host_benches[@]}" || exit 1
  fk_env_start "$root"
  if fk_wine_usable; then
    for b in "${host_benches[@]}"; do
      echo "== $b (in the simulated host under Wine: ratios and counts only)"
      "$src/scripts/run-in-host.sh" "$root/win/bin/hostsim_launcher.exe" "$root/win/bin/$b.dll" 2>&1 |
        grep -v -E '^\[( RUN|       OK|==========|----------|  PASSED)'
    done
  else
    echo "The benchmarks in the simulated host did not run: $FK_WINE_WHY"
  fi
  fk_env_stop
fi
echo "${frame_line:-frame-budget: not measured (the native frame benchmark did not run)}"
