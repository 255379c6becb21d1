# Sourced by the release tests under Wine: the win64 archive unpacked as a user
# would, in a Wine prefix made afresh for the test, with a wineserver of its own
# (started and ended here, by this prefix only), on an X display of its own
# with a window manager. So these tests share nothing with the others and need
# no turn on the test command's desktop. Builds on harness/e2e/lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
source "$source_dir/scripts/display.sh"
wineserver=${VEXI_WINESERVER:-/usr/lib/wine/wineserver}
archive=$build/win64/VexiVideo-${VEXI_VERSION:?}-win64.zip
bridges=$build/native/bridges/program
export WINEDEBUG=-all
# No Mono or Gecko installer prompts in the new prefix, no GStreamer behind
# DirectShow, no device drivers looking for game controllers (scripts/wine-env.sh).
export WINEDLLOVERRIDES="mscoree=;mshtml=;winegstreamer=;winebus.sys=;wineusb.sys="

# The window driver starts on the test's own display and prefix.
release_begin() {  # test name
  e2e_folder "$1"
  trap release_end EXIT
  start_display
  start_prefix
  driver_start
}

# Everything of the test's own prefix ends with its wineserver; then e2e_end
# ends the display and removes the work folder after a pass.
release_end() {
  local status=$?
  [[ -n ${prefix_started:-} ]] && "$wineserver" -k >/dev/null 2>&1
  (exit "$status")
  e2e_end
}

start_display() {
  local started=0
  vexi_display_start 1600x1200 || started=$?
  own_pids+=("${vexi_display_pids[@]}")
  ((started == 0)) || fail "no display of the test's own"
  export DISPLAY=$vexi_display
}

start_prefix() {
  export WINEPREFIX=$work/prefix
  mkdir -p "$WINEPREFIX"
  # One server for every Wine call of the test; should the test be killed before
  # it ends the server, the server ends itself 30 s after its last process.
  "$wineserver" -p30 || fail "$wineserver did not start"
  prefix_started=1
  # Its output is kept for the failure message: a wineboot that fails names why only there.
  local booted=0
  LC_ALL=C "$wine" wineboot -i >"$work/wineboot.log" 2>&1 </dev/null || booted=$?
  ((booted == 0)) || fail "wineboot failed (exit code $booted): $(tail -c 1500 "$work/wineboot.log")"
  # Wine's services started with output to nowhere, so that later calls do not wait on them.
  LC_ALL=C "$wine" cmd.exe /c exit >/dev/null 2>&1 </dev/null || true
}

# The win64 archive unpacked into <folder>; app_dir is the program folder in it.
unpack_release() {  # folder
  [[ -f $archive ]] || fail "no archive $archive (scripts/package.sh makes it)"
  mkdir -p "$1"
  (cd "$1" && cmake -E tar xf "$archive")
  app_dir=$1/VexiVideo
  [[ -f $app_dir/VexiVideo.exe ]] || fail "$archive has no VexiVideo/VexiVideo.exe"
}

# Sets the prefix's DPI (Wine's LogPixels), read by each program as it starts.
set_dpi() {  # dots per inch
  LC_ALL=C "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1 </dev/null || fail "could not set LogPixels to $1"
}
