#!/usr/bin/env bash
# Sourced by the run and test commands: a Wine prefix inside the build tree,
# one persistent wineserver for the whole session, and an Xvfb display of our
# own when there is none (or when VEXI_HEADLESS=1) with a window manager on it.
# vexi_wine_stop ends them. Debian keeps wine64 and wineserver only in
# /usr/lib/wine, so they are called by that path.

build=${VEXI_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLPATH=$build/native/bridges/dlls
# No Mono or Gecko installer prompts in a fresh prefix, and no GStreamer behind
# DirectShow: with it a failing RenderFile takes seconds instead of 0.2 s. No
# game-controller or USB drivers either: Wine's device service looks for such
# devices all the time, about 2 % of a core in every prefix, idle or not.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winegstreamer=;winebus.sys=;wineusb.sys="
export VEXI_WINE=/usr/lib/wine/wine64
export VEXI_WINESERVER=/usr/lib/wine/wineserver
export VEXI_APP_DIR=$build/VexiVideo
vexi_xvfb_pid=""
vexi_wm_pid=""
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/desktops.sh"

# With a count above 1, the desktops of scripts/desktops.sh as well.
vexi_wine_start() {  # [desktops]
  local desktops=${1:-1}
  if [[ -z ${DISPLAY:-} || ${VEXI_HEADLESS:-0} == 1 ]]; then
    local started=0
    vexi_display_start || started=$?
    vexi_xvfb_pid=${vexi_display_pids[0]:-} vexi_wm_pid=${vexi_display_pids[1]:-}
    ((started == 0)) || return 1
    export DISPLAY=$vexi_display
  fi
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    LC_ALL=C "$VEXI_WINE" wineboot -i >/dev/null 2>&1 </dev/null
  fi
  "$VEXI_WINESERVER" -k >/dev/null 2>&1 || true
  vexi_desktops_prepare "$desktops" || return 1
  "$VEXI_WINESERVER" -p || { echo "wine-env: $VEXI_WINESERVER did not start" >&2; return 1; }
  # Start Wine's services once, with output to nowhere, so later calls do not wait on them.
  LC_ALL=C "$VEXI_WINE" cmd.exe /c exit >/dev/null 2>&1 </dev/null || true
  vexi_desktops_start "$desktops"
}

vexi_wine_stop() {
  vexi_desktops_stop
  "$VEXI_WINESERVER" -k >/dev/null 2>&1 || true
  local pid
  for pid in $vexi_wm_pid $vexi_xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
