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
vexi_wine_start || exit 1
trap vexi_wine_stop EXIT

ctest --test-dir "$build/native" --output-on-failure -j "$(nproc)" "$@"
