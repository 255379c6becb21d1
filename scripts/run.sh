#!/usr/bin/env bash
# Builds the program and starts it from its program folder under Wine. With a
# display the window opens for the user; without one the program runs on a
# display of its own (see harness/demo.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check-tools.sh"
"$root/scripts/build.sh"

headless=0
[[ -z ${DISPLAY:-} ]] && headless=1
source "$root/scripts/wine-env.sh"
vexi_wine_start || exit 1
trap vexi_wine_stop EXIT

if ((headless)); then
  bash "$root/harness/demo.sh"
else
  cd "$VEXI_APP_DIR"
  "$VEXI_WINE" ./VexiVideo.exe
fi
