# Sourced by the build and test scripts: a Wine prefix, Xvfb display and PulseAudio null sink
# private to one build folder, so that several build folders can run side by side.
# Usage: fk_env_start BUILD_ROOT; ... ; fk_env_stop
#
# Creating a prefix takes many minutes where Wine runs under emulation, so one checked template
# prefix per machine is built under a lock and each build folder runs on its own copy of it (with
# its own wineserver, which fk_env_stop ends).

fk_wine_template="${FK_WINEPREFIX:-/var/tmp/fieldkit-wineprefix}"

# Environment every Wine command of ours runs with.
fk_wine_base_env() {
  export WINEARCH=win32
  # Under qemu user-mode emulation Wine needs the guest address space capped below 3 GiB.
  export QEMU_RESERVED_VA=0xc0000000
  export WINEDEBUG=-all
  # No install prompts, no menu entries, and no crash debugger: a crashing test program ends with
  # its exception code instead of waiting in winedbg.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d"
}

# True when PREFIX is a finished prefix of ours: its one-time set-up ran to its end, which is
# visible in the registry of the imaging codecs' decoder category (at least 8 of Wine's picture
# decoders, PNG and JPEG among them; none where the set-up was cut short, and GDI+ then decodes
# no picture).
fk_prefix_complete() {
  local prefix=$1
  [ -f "$prefix/.fk-prefix-ok" ] && [ -f "$prefix/system.reg" ] || return 1
  local decoders
  decoders=$(grep -i '{7ed96837-96f0-4812-b211-f13c24117ed3}\\\\instance\\\\{' "$prefix/system.reg")
  [ "$(printf '%s\n' "$decoders" | wc -l)" -ge 8 ] &&
    printf '%s' "$decoders" | grep -qi '{389ea17b-5078-4cde-b6ef-25c15175c751}' &&  # PNG
    printf '%s' "$decoders" | grep -qi '{9456a480-e88b-43ea-9e73-0b2d9b71b1ca}'     # JPEG
}

# Waits (bounded) until every process of the current WINEPREFIX has ended and its server saved.
fk_wine_settle() {
  timeout "${FK_WINE_SETUP_SECONDS:-2400}" wineserver -w || { wineserver -k 2>/dev/null; return 1; }
}

# Runs a Wine command up to three times: under qemu's emulation a Wine process now and then loses
# its server connection and crashes ("wine client error ... Bad file descriptor").
fk_wine_retry() {
  local attempt
  for attempt in 1 2 3; do
    "$@" >/dev/null 2>&1 && return 0
  done
  return 1
}

# Starts Xvfb on a free display; sets FK_XVFB_PID and DISPLAY.
fk_xvfb_start() {
  local fifo=$1
  rm -f "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  FK_XVFB_PID=$!
  local n=0
  while [ ! -s "$fifo" ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
  export DISPLAY=":$(head -n1 "$fifo")"
}

# Builds the template prefix in a scratch folder, on a display of its own that lives until Wine's
# one-time set-up has ended, and moves it into place once checked.
fk_prefix_build_once() {
  local target=$1 scratch="$1.new.$$" reg=$2
  rm -rf "$scratch"
  (
    # Wine's processes must not inherit the lock: one left behind would hold it for ever.
    exec 9>&-
    export WINEPREFIX="$scratch"
    fk_xvfb_start "$scratch.display"
    trap 'kill $FK_XVFB_PID 2>/dev/null; rm -f "$scratch.display"' EXIT
    fail() { echo "Wine prefix: $1 failed." >&2; exit 1; }
    # The first program starts Wine's one-time set-up and stops waiting for it after about five
    # minutes; on a loaded or emulated machine the set-up takes longer and the program fails.
    # What counts is the set-up running to its end, so wait for it, then run a program again.
    timeout --foreground "${FK_WINE_SETUP_SECONDS:-2400}" wine cmd /c exit >/dev/null 2>&1
    fk_wine_settle || fail "waiting for Wine's one-time set-up"
    fk_wine_retry timeout --foreground "${FK_WINE_PROBE_SECONDS:-900}" wine cmd /c exit ||
      fail "a Windows program after the set-up"
    fk_wine_retry wine regedit /S "Z:$(printf '%s' "$reg" | tr / '\\')" || fail "the registry import"
    fk_wine_settle || fail "waiting for the registry import"
    mkdir -p "$scratch/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/* "$scratch/drive_c/windows/Fonts/" 2>/dev/null || true
    date +%s.%N > "$scratch/.fk-prefix-ok"
    fk_prefix_complete "$scratch" || fail "the check of the picture decoders' registration"
  ) || { rm -rf "$scratch"; return 1; }
  rm -rf "$target"
  mv "$scratch" "$target"
}

fk_prefix_build() {
  local attempt
  for attempt in 1 2; do
    echo "Creating the Wine prefix $1, attempt $attempt (takes minutes where Wine runs under emulation)..." >&2
    fk_prefix_build_once "$@" && return 0
  done
  return 1
}

# Makes sure the template exists and is complete; concurrent callers wait for one builder.
fk_prefix_ensure() {
  local reg=$1
  fk_prefix_complete "$fk_wine_template" && return 0
  mkdir -p "$(dirname "$fk_wine_template")"
  (
    flock 9
    fk_prefix_complete "$fk_wine_template" || fk_prefix_build "$fk_wine_template" "$reg"
  ) 9>"$fk_wine_template.lock"
}

# Copies the template into ROOT unless the copy there is of the same template already.
fk_prefix_private_copy() {
  local copy=$1/wineprefix
  if ! cmp -s "$fk_wine_template/.fk-prefix-ok" "$copy/.fk-prefix-ok"; then
    [ -d "$copy" ] && WINEPREFIX="$copy" wineserver -k 2>/dev/null
    rm -rf "$copy"
    (flock -s 9 && cp -a "$fk_wine_template" "$copy.tmp") 9>"$fk_wine_template.lock" &&
      mv "$copy.tmp" "$copy" || { rm -rf "$copy.tmp"; return 1; }
  fi
  export WINEPREFIX="$copy"
}

# Writes the registry settings of our prefixes: no crash dialog (a crash would hang a test),
# unmanaged windows (no 2 s wait on destroy), no mouse acceleration (injected motion arrives as sent).
fk_prefix_settings() {
  cat > "$1" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Control Panel\Mouse]
"MouseSpeed"="0"
REG
}

# Makes ROOT's private prefix ready (building the machine's template first if needed). Safe to run
# in the background while the build runs; sets FK_WINE_WHY and fails when it cannot.
fk_prefix_prepare() {
  local root=$1
  mkdir -p "$root"
  fk_wine_base_env
  FK_WINE_WHY=""
  if ! command -v wine >/dev/null 2>&1; then
    FK_WINE_WHY="wine is not installed"
    return 1
  fi
  fk_prefix_settings "$root/fk.reg"
  if ! fk_prefix_ensure "$root/fk.reg"; then
    FK_WINE_WHY="the Wine prefix $fk_wine_template could not be created"
    return 1
  fi
  if ! fk_prefix_private_copy "$root"; then
    FK_WINE_WHY="the Wine prefix could not be copied into $root"
    return 1
  fi
}

fk_env_start() {
  local root=$1
  mkdir -p "$root/xdg-cache" "$root/xdg-config" "$root/pulse" "$root/artifacts"
  export XDG_CACHE_HOME="$root/xdg-cache" XDG_CONFIG_HOME="$root/xdg-config"
  export XDG_RUNTIME_DIR="$root/pulse"
  export FK_ARTIFACTS="$root/artifacts"
  FK_WINE_OK=0
  fk_xvfb_start "$root/xvfb.display"

  # Audio: a private PulseAudio server with only a null sink.
  export PULSE_SERVER="unix:$root/pulse/native"
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --system=false -n --load="module-native-protocol-unix socket=$root/pulse/native auth-anonymous=1" \
    --load="module-null-sink sink_name=null" --load="module-always-sink" >/dev/null 2>&1 &
  FK_PULSE_PID=$!

  fk_prefix_prepare "$root" || return 0
  # One session for the whole run: every program connects to it instead of starting its own
  # system processes (which would hold the test's output pipe open).
  wineserver -p
  if fk_wine_retry timeout --foreground "${FK_WINE_PROBE_SECONDS:-900}" wine cmd /c exit; then
    FK_WINE_OK=1
  else
    FK_WINE_WHY="a Windows program did not run under Wine (wine cmd /c exit failed)"
  fi
}

# True when 32-bit programs (and so Wine) run through qemu's user-mode emulator on this machine.
fk_wine_emulated() { [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; }

# True when the probe at start ran a Windows program to its end; FK_WINE_WHY says why not.
fk_wine_usable() { [ "${FK_WINE_OK:-0}" = 1 ]; }

fk_env_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  [ -n "${FK_PULSE_PID:-}" ] && kill "$FK_PULSE_PID" 2>/dev/null
  [ -n "${FK_XVFB_PID:-}" ] && kill "$FK_XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}
