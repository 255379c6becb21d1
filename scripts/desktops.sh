#!/usr/bin/env bash
# Sourced by wine-env.sh: more Wine desktops beside the one vexi_wine_start
# makes (given a count above 1), so that ctest runs several Windows and end-to-end
# tests at once. A desktop is a Wine prefix with its own wineserver and an
# Xvfb display with a window manager; desktop 0 is the test command's own.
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
  local count=$1 k dir display
  mkdir -p "$vexi_desktops_dir"
  for ((k = 1; k < count; k++)); do
    dir=$vexi_desktops_dir/$k
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
    vexi_desktop_pids+=($!)
    for _ in $(seq 50); do [[ -s $dir/display ]] && break; sleep 0.1; done
    [[ -s $dir/display ]] || { echo "desktops: Xvfb did not start for desktop $k" >&2; return 1; }
    display=":$(head -1 "$dir/display")"
    DISPLAY=$display evilwm -fn fixed >/dev/null 2>&1 &
    vexi_desktop_pids+=($!)
    sleep 0.3
    kill -0 "${vexi_desktop_pids[-1]}" 2>/dev/null ||
      { echo "desktops: the window manager evilwm did not start on $display" >&2; return 1; }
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
