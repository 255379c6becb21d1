#!/usr/bin/env bash
# Screenshots of the real program under Wine, into <build>/screenshots:
#   main-936.png      the main window as it opens under code page 936
#   about-936.png     the About box, opened with the About button
#   main-english.png  the main window relabelled by dist/English.txt, named in
#                     the settings file as a user would name it
# Each run uses a program folder of its own, so the laid-out one stays as it is.
# Needs the display and Wine prefix that the test command prepared.
set -euo pipefail
win64=${VEXI_WIN64_DIR:?}
source_dir=${VEXI_SOURCE_DIR:?}
wine=${VEXI_WINE:-/usr/lib/wine/wine64}
out=$win64/../screenshots
work=$win64/../shell-screens
driver_exe=$win64/tests/vexi_driver.exe
main_caption="Vexi Video Engine"
about_caption="About Vexi Video Engine"
mkdir -p "$out"
source "$source_dir/harness/ids.sh"

wait_for_window() {  # caption -> prints the X window id
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "no window \"$1\"" >&2
  return 1
}

wait_for_no_window() {  # caption
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  echo "window \"$1\" did not close" >&2
  return 1
}

drive() {  # driver command and its arguments (harness/e2e/VexiDriver.cpp)
  "$wine" "$driver_exe" "$@" >/dev/null 2>&1 </dev/null
}

shot() {  # X window id, file
  sleep 1  # let it paint
  import -window "$1" "$out/$2"
  echo "screenshot: $out/$2"
}

# Starts the program from a fresh folder whose settings file names `language`.
start_program() {  # language (may be empty)
  rm -rf "$work" && mkdir -p "$work"
  cp "$win64/VexiVideo.exe" "$source_dir"/dist/* "$work/"
  # The shipped file leaves the key out; an empty one keeps the Chinese texts.
  sed -i "/^VEXIVIDEOVER=/a VEXILANGUAGE=$1" "$work/VexiVideoSetting.ini"
  (cd "$work" && LC_ALL=zh_CN.UTF-8 "$wine" ./VexiVideo.exe >"$work/program.log" 2>&1 </dev/null) &
  program=$!
}

close_program() {
  drive click "$IDC_CLOSE"
  wait "$program" || { echo "the program failed"; cat "$work/program.log"; exit 1; }
}

start_program ""
main=$(wait_for_window "$main_caption")
shot "$main" main-936.png
drive click "$IDC_ABOUT"
about=$(wait_for_window "$about_caption")
shot "$about" about-936.png
drive dialog-click "$IDC_WEBSITE_LINK" "$IDOK"
wait_for_no_window "$about_caption"
close_program

start_program English
main=$(wait_for_window "$main_caption")
shot "$main" main-english.png
close_program
rm -rf "$work"
