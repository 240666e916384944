#!/usr/bin/env bash
# Builds the benchmarks in the build folder of ./test.sh (reused when it is there) and runs them:
# natively every module's host-free figures and the whole fieldkit frame with its tables a
# quarter, half and all full; then, under Wine, the real plug-ins in the simulated host (there
# only ratios and counts mean something). Ends with one line per headline figure: the
# converter's speed against the standard number conversions, and the whole fieldkit frame
# (native time at full tables; counts per frame in the simulated host):
#   frame-budget: <us> us per frame native, <n> VirtualQuery, <a> allocations, <u> uploads per frame (host)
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

frame_native=""
frame_host=""
converter_lines=""
for b in "${native_benches[@]}"; do
  exe=$(find "$root/native/bench" -type f -name "$b" -perm -u+x | head -n 1)
  echo "== $b"
  out=$("$exe")
  printf '%s\n' "$out"
  case $b in
    fieldkit_frame_bench) frame_native=$(printf '%s\n' "$out" | sed -n 's/^frame-native: \([0-9.]*\) us.*/\1/p') ;;
    iplconv_bench) converter_lines=$(printf '%s\n' "$out" | sed -n 's/^ *\(\(de\)\{0,1\}compile speed \/ std::[a-z_]*\): *\([0-9.]*\)$/iplconv \1: \3/p') ;;
  esac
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
      out=$("$src/scripts/run-in-host.sh" "$root/win/bin/hostsim_launcher.exe" "$root/win/bin/$b.dll" 2>&1 |
        grep -v -E '^\[( RUN|       OK|==========|----------|  PASSED)')
      printf '%s\n' "$out"
      if [ "$b" = fieldkit_frame_host_bench ]; then
        frame_host=$(printf '%s\n' "$out" | sed -n 's/^frame-host: \(.*\) per frame.*/\1/p')
      fi
    done
  else
    echo "The benchmarks in the simulated host did not run: $FK_WINE_WHY"
  fi
  fk_env_stop
fi
echo "== headline figures"
[ -n "$converter_lines" ] && printf '%s\n' "$converter_lines"
echo "frame-budget: ${frame_native:-(not measured)} us per frame native, ${frame_host:-(not measured) VirtualQuery, allocations, uploads} per frame (host)"
