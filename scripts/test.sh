#!/usr/bin/env bash
# Builds everything and runs every test: the native tests (sanitizers, fuzz
# targets), the Windows tests under wine64 and the end-to-end tests, from one
# ctest whose summary ends the output. Needs root on a fresh machine only for
# the package installation.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" || exit 1
"$root/scripts/check-tools.sh" || exit 1
"$root/scripts/build.sh" || exit 1

source "$root/scripts/wine-env.sh"
VEXI_HEADLESS=${VEXI_HEADLESS:-1}
# Two Wine desktops a processor (four at least, six at most), so Windows and
# end-to-end tests run side by side: they spend most of their time waiting on
# the program, so more of them than processors keeps the processors busy (on
# two processors, six leave the programs under test too little of them to
# answer in time). One ctest slot more for the native tests and fuzz targets.
cores=$(nproc)
desktops=${VEXI_DESKTOPS:-$((cores < 2 ? 4 : cores > 3 ? 6 : 2 * cores))}
vexi_wine_start "$desktops" || exit 1
trap vexi_wine_stop EXIT

ctest --test-dir "$build/native" --output-on-failure -j "$((desktops + 1))" \
  --resource-spec-file "$vexi_desktops_dir/desktops.json" "$@"
