# Sourced by the build and test scripts: a private Wine prefix, Xvfb display and PulseAudio null
# sink inside the build folder, so that several build folders can run side by side.
# Usage: fk_env_start BUILD_ROOT; ... ; fk_env_stop

fk_env_start() {
  local root=$1
  mkdir -p "$root/xdg-cache" "$root/xdg-config" "$root/pulse" "$root/artifacts"
  # One prefix per machine, reused by every build folder and clone: creating one takes minutes
  # where Wine runs under emulation.
  export WINEPREFIX="${FK_WINEPREFIX:-/var/tmp/fieldkit-wineprefix}"
  export WINEARCH=win32
  # Under qemu user-mode emulation Wine needs the guest address space capped below 3 GiB.
  export QEMU_RESERVED_VA=0xc0000000
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export XDG_CACHE_HOME="$root/xdg-cache" XDG_CONFIG_HOME="$root/xdg-config"
  export XDG_RUNTIME_DIR="$root/pulse"
  export FK_ARTIFACTS="$root/artifacts"

  # Display: Xvfb picks a free display number itself.
  local fifo="$root/xvfb.display"
  rm -f "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  FK_XVFB_PID=$!
  local n=0
  while [ ! -s "$fifo" ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
  export DISPLAY=":$(head -n1 "$fifo")"

  # Audio: a private PulseAudio server with only a null sink.
  export PULSE_SERVER="unix:$root/pulse/native"
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --system=false -n --load="module-native-protocol-unix socket=$root/pulse/native auth-anonymous=1" \
    --load="module-null-sink sink_name=null" --load="module-always-sink" >/dev/null 2>&1 &
  FK_PULSE_PID=$!

  local fresh=0
  [ -f "$WINEPREFIX/.fk-ready" ] || fresh=1
  wineserver -p60
  FK_WINE_OK=0
  timeout "${FK_WINE_PROBE_SECONDS:-900}" wine cmd /c exit >/dev/null 2>&1 && FK_WINE_OK=1
  if [ $FK_WINE_OK = 1 ] && [ $fresh = 1 ]; then
    # No crash dialog (a crash would hang a test), unmanaged windows (no 2 s wait on destroy),
    # no mouse acceleration (injected motion arrives as sent).
    cat > "$root/fk.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Control Panel\Mouse]
"MouseSpeed"="0"
REG
    wine regedit /S "Z:$(printf '%s' "$root/fk.reg" | tr / '\\')" >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    touch "$WINEPREFIX/.fk-ready"
  fi
}

# True when 32-bit programs (and so Wine) run through qemu's user-mode emulator on this machine.
fk_wine_emulated() { [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; }

# True when the probe at start ran a Windows program to its end.
fk_wine_usable() { [ "${FK_WINE_OK:-0}" = 1 ]; }

# The wineserver ends by itself a minute after its last client (other runs may share it).
fk_env_stop() {
  [ -n "${FK_PULSE_PID:-}" ] && kill "$FK_PULSE_PID" 2>/dev/null
  [ -n "${FK_XVFB_PID:-}" ] && kill "$FK_XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}
