#!/usr/bin/env bash
# Builds the three configurations from the same sources and lays out the
# program folder:
#   build/win64   Windows x86_64 (the program and the Windows tests; runs under wine64)
#   build/win32   Windows i686 (the 32-bit release; must compile and link)
#   build/native  the Win32-free logic for Linux, with its tests, sanitizers and fuzz targets
#   build/VexiVideo  the program folder as a Windows user has it, plus the Linux bridges
# and packs each Windows build's release archive (scripts/package.sh):
#   build/win64/VexiVideo-<version>-win64.zip, build/win32/VexiVideo-<version>-win32.zip
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXI_BUILD_DIR:-$root/build}
jobs=$(nproc)

configure() {  # dir, extra cmake arguments...
  local dir=$1; shift
  [[ -f $dir/CMakeCache.txt ]] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

configure "$build/win64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake"
cmake --build "$build/win64" -j "$jobs"

configure "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
cmake --build "$build/win32" -j "$jobs" --target VexiVideo

"$root/scripts/package.sh" --built "$build"

configure "$build/native" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEXI_WIN64_DIR="$build/win64"
cmake --build "$build/native" -j "$jobs"

"$root/scripts/layout.sh" "$build"
