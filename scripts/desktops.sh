#!/usr/bin/env bash
# Sourced by wine-env.sh: more Wine desktops beside the one vexi_wine_start
# makes (given a count above 1), so that ctest runs several Windows and end-to-end
# tests at once. A desktop is a Wine prefix with its own wineserver and an
# Xvfb display with a window manager (scripts/display.sh); desktop 0 is the
# test command's own.
# Desktop k (k >= 1) lives in <build>/desktops/k: its prefix is a copy of
# desktop 0's, made once. ctest hands each test one desktop through its
# resource groups (desktops.json); scripts/on-desktop.sh takes it.

vexi_desktops_dir=$build/desktops
vexi_desktop_pids=()
vexi_desktop_prefixes=()

# Copies desktop 0's prefix for the desktops 1 .. count-1 that have none. Run
# while no wineserver has the prefix open, so the copy is whole.
vexi_desktops_prepare() {  # count
  local k dir
  for ((k = 1; k < $1; k++)); do
    dir=$vexi_desktops_dir/$k
    [[ -f $dir/wineprefix/system.reg ]] && continue
    rm -rf "$dir/wineprefix"
    mkdir -p "$dir"
    cp -a "$WINEPREFIX" "$dir/wineprefix.tmp" && mv "$dir/wineprefix.tmp" "$dir/wineprefix" ||
      { echo "desktops: could not copy the Wine prefix to $dir" >&2; return 1; }
  done
}

# Starts desktops 1 .. count-1 and writes the resource file ctest is given.
vexi_desktops_start() {  # count
  local count=$1 k dir display started
  mkdir -p "$vexi_desktops_dir"
  for ((k = 1; k < count; k++)); do
    dir=$vexi_desktops_dir/$k
    started=0
    vexi_display_start || started=$?
    vexi_desktop_pids+=("${vexi_display_pids[@]}")
    ((started == 0)) || { echo "desktops: no display for desktop $k" >&2; return 1; }
    display=$vexi_display
    WINEPREFIX=$dir/wineprefix "$VEXI_WINESERVER" -k >/dev/null 2>&1 || true
    WINEPREFIX=$dir/wineprefix "$VEXI_WINESERVER" -p ||
      { echo "desktops: $VEXI_WINESERVER did not start for desktop $k" >&2; return 1; }
    vexi_desktop_prefixes+=("$dir/wineprefix")
    WINEPREFIX=$dir/wineprefix DISPLAY=$display LC_ALL=C "$VEXI_WINE" cmd.exe /c exit >/dev/null 2>&1 </dev/null || true
    {
      echo "export DISPLAY=$display"
      echo "export WINEPREFIX=$(printf '%q' "$dir/wineprefix")"
      echo "export VEXI_DESKTOP_DIR=$(printf '%q' "$dir")"
    } >"$dir/env"
  done
  {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": ['
    for ((k = 0; k < count; k++)); do
      ((k > 0)) && printf ', '
      printf '{"id": "%d", "slots": 1}' "$k"
    done
    printf ']}]}\n'
  } >"$vexi_desktops_dir/desktops.json"
}

vexi_desktops_stop() {
  local prefix pid
  for prefix in "${vexi_desktop_prefixes[@]}"; do
    WINEPREFIX=$prefix "$VEXI_WINESERVER" -k >/dev/null 2>&1 || true
  done
  for pid in "${vexi_desktop_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
