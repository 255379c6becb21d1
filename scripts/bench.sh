#!/usr/bin/env bash
# Builds everything and runs the benchmarks under Wine on a display and Wine
# prefix of their own, prints the table and writes bench/results/latest.md.
#   scripts/bench.sh [--quick] [figures...]   (see bench/run.sh)
# Not a test: nothing here is registered with ctest. Run it on a quiet machine.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXI_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" || exit 1
"$root/scripts/check-tools.sh" || exit 1
"$root/scripts/build.sh" || exit 1

# The Linux-side tools without sanitizers or coverage, so they measure the code and not the checks.
native=$build/bench-native
[[ -f $native/CMakeCache.txt ]] ||
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DVEXI_SANITIZE=OFF \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null || exit 1
cmake --build "$native" -j "$(nproc)" --target vexi_bench_watch vexi_bench_probe >/dev/null || exit 1

VEXI_BENCH_NATIVE=$native/bench bash "$root/bench/run.sh" "$@"
status=$?
cp "$build/bench/results/latest.md" "$root/bench/results/latest.md" 2>/dev/null
exit $status
