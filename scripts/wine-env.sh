#!/usr/bin/env bash
# Sourced by the run and test commands: a Wine prefix inside the build tree,
# one persistent wineserver for the whole session, and an Xvfb display of our
# own when there is none (or when VEXI_HEADLESS=1). vexi_wine_stop ends them.

build=${VEXI_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLPATH=$build/native/bridges/dlls
# No Mono or Gecko installer prompts in a fresh prefix, and no GStreamer behind
# DirectShow: with it a failing RenderFile takes seconds instead of 0.2 s.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winegstreamer="
export VEXI_WINE=/usr/lib/wine/wine64
export VEXI_APP_DIR=$build/VexiVideo
vexi_xvfb_pid=""

vexi_wine_start() {
  if [[ -z ${DISPLAY:-} || ${VEXI_HEADLESS:-0} == 1 ]]; then
    local n=$((90 + RANDOM % 400))
    while [[ -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    vexi_xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
  fi
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    LC_ALL=C "$VEXI_WINE" wineboot -i >/dev/null 2>&1 </dev/null
  fi
  wineserver -k >/dev/null 2>&1 || true
  wineserver -p
  # Start Wine's services once, with output to nowhere, so later calls do not wait on them.
  LC_ALL=C "$VEXI_WINE" cmd.exe /c exit >/dev/null 2>&1 </dev/null || true
}

vexi_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [[ -n $vexi_xvfb_pid ]]; then
    kill "$vexi_xvfb_pid" 2>/dev/null || true
    wait "$vexi_xvfb_pid" 2>/dev/null || true
  fi
}
