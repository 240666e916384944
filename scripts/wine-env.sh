# Sourced by the build and test scripts: a private Wine prefix, Xvfb display and PulseAudio null
# sink inside the build folder, so that several build folders can run side by side.
# Usage: fk_env_start BUILD_ROOT; ... ; fk_env_stop

fk_env_start() {
  local root=$1
  mkdir -p "$root/xdg-cache" "$root/xdg-config" "$root/pulse" "$root/artifacts"
  export WINEPREFIX="$root/wineprefix"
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
  wineserver -p
  FK_WINE_OK=0
  timeout "${FK_WINE_PROBE_SECONDS:-900}" wine cmd /c exit >/dev/null 2>&1 && FK_WINE_OK=1
  if [ $FK_WINE_OK = 1 ] && [ $fresh = 1 ]; then
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Control Panel\Mouse' /v MouseSpeed /t REG_SZ /d 0 /f >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wineserver -w
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1
    touch "$WINEPREFIX/.fk-ready"
  fi
}

# True when the probe at start ran a Windows program to its end.
fk_wine_usable() { [ "${FK_WINE_OK:-0}" = 1 ]; }

fk_env_stop() {
  wineserver -k 2>/dev/null || true
  [ -n "${FK_PULSE_PID:-}" ] && kill "$FK_PULSE_PID" 2>/dev/null
  [ -n "${FK_XVFB_PID:-}" ] && kill "$FK_XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}
