#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, as root, with apt only.
# Idempotent: returns at once when every package is already there.
set -euo pipefail

packages=(
  g++-mingw-w64-i686-posix cmake ninja-build googletest
  wine wine32:i386
  xvfb libgl1:i386 libgl1-mesa-dri:i386
  libxi6:i386 libxrandr2:i386 libxcursor1:i386 libxinerama1:i386
  libxcomposite1:i386 libxrender1:i386 fonts-wine
  gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
  gstreamer1.0-libav:i386 gstreamer1.0-plugins-ugly:i386 gstreamer1.0-plugins-bad:i386
  pulseaudio imagemagick x11-apps xdotool ffmpeg
  clang libclang-rt-14-dev llvm-14 g++ file binutils python3
  qemu-user-static locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
fi

# Machines whose kernel runs no 32-bit user code (ia32 emulation off) run the 32-bit Wine
# through qemu's user-mode emulator, registered for i386 executables.
if ! /usr/lib/wine/wineserver32 --version >/dev/null 2>&1; then
  [ -e /proc/sys/fs/binfmt_misc/register ] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  if [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
      > /proc/sys/fs/binfmt_misc/register
  fi
fi
