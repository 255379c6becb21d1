#!/usr/bin/env bash
# Sourced by scripts/wine-env.sh (the test command's desktops, the benchmarks)
# and by the release tests: an Xvfb display of its own with a window manager
# on it, as the user's desktop has.
#   vexi_display_start [WxH]   the display (":n") in vexi_display, the X server's and
#                              the window manager's processes in vexi_display_pids
#                              (the caller ends them); false when either did not start.
vexi_display_start() {  # [size]
  local fifo number=""
  vexi_display_pids=()
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/vexi-display.XXXXXX")
  mkfifo "$fifo" || return 1
  # Xvfb picks a free display number itself and writes it once it listens.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  vexi_display_pids+=($!)
  read -r -t 10 number <"$fifo"
  rm -f "$fifo"
  [[ -n $number ]] || { echo "display: Xvfb did not start" >&2; return 1; }
  vexi_display=":$number"
  # A window manager stands for the user's desktop: without one Wine waits about
  # 2 s for every closed top-level window to be acknowledged. evilwm exits at
  # once unless it is given a font that every X server has.
  DISPLAY=$vexi_display evilwm -fn fixed >/dev/null 2>&1 &
  vexi_display_pids+=($!)
  sleep 0.3
  kill -0 "$!" 2>/dev/null || { echo "display: the window manager evilwm did not start on $vexi_display" >&2; return 1; }
}
