#!/usr/bin/env bash
# Makes the two release archives on their own, without the tests:
#   build/win64/VexiVideo-<version>-win64.zip   (Windows x86_64)
#   build/win32/VexiVideo-<version>-win32.zip   (Windows i686)
# Each unpacks to one folder VexiVideo/ (see cmake/Release.cmake). Installs and
# checks the tools, builds the program in both Windows builds, then runs each
# build's own cpack. scripts/build.sh calls it with --built after its builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
built=0
if [[ ${1:-} == --built ]]; then
  built=1
  shift
fi
build=${1:-${VEXI_BUILD_DIR:-$root/build}}

pack() {  # build dir, toolchain file
  if ((!built)); then
    [[ -f $1/CMakeCache.txt ]] ||
      cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$2" >/dev/null
    cmake --build "$1" -j "$(nproc)" --target VexiVideo
  fi
  rm -f "$1"/VexiVideo-*.zip  # an archive of an earlier version
  (cd "$1" && cpack --config CPackConfig.cmake) | sed -n 's/^CPack: - package: \(.*\) generated\.$/package: \1/p'
}

if ((!built)); then
  "$root/scripts/setup.sh"
  "$root/scripts/check-tools.sh"
fi
pack "$build/win64" "$root/cmake/mingw-x86_64.cmake"
pack "$build/win32" "$root/cmake/mingw-i686.cmake"
