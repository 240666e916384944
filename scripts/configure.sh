# Sourced: configures and builds both trees under $FK_BUILD_ROOT (default ./build).
fk_build_all() {
  local src=$1 root=$2
  cmake -S "$src" -B "$root/win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-i686.cmake" >/dev/null
  cmake --build "$root/win"
  CC=clang CXX=clang++ cmake -S "$src" -B "$root/native" -G Ninja >/dev/null
  cmake --build "$root/native"
}
