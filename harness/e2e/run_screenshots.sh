#!/usr/bin/env bash
# Screenshots of a run, into <build>/screenshots, under code page 936 with the
# built-in Chinese texts and with dist/English.txt:
#   run-during-<language>.png  the window while a batch of three clips runs:
#                              the caption with the batch's progress and time left
#   run-after-<language>.png   the window once it has ended: the result column
#                              (the damaged clip failed) and the summary
# The window manager of the test display draws no title bar; for these shots
# Wine draws the program's own frame, caption included (a setting of this test
# prefix for VexiVideo.exe alone, removed at the end).
source "$(dirname "$0")/lib.sh"
e2e_begin run_screenshots
out=$build/screenshots
mkdir -p "$out"
app_key='HKCU\Software\Wine\AppDefaults\VexiVideo.exe'
wine_reg() { LC_ALL=C "$wine" reg "$@" >/dev/null 2>&1 </dev/null; }
wine_reg add "$app_key\\X11 Driver" /v Managed /d N /f || fail "could not set the window frame for the shots"
trap 'wine_reg delete "$app_key" /f; e2e_end' EXIT
# A command that fails outside a check ends the test (set -e): it is named, not left silent.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR

make_clip "$samples/pattern 320x240 60s.avi" 60 320x240

shot() {  # file: the program's windows (the main window and the summary, which may lie beside it)
  import -window root "$work/root.png"
  # The display's empty background is black: what is left once it is trimmed is the program.
  convert "$work/root.png" -trim +repage "$out/$1"
  echo "screenshot: $out/$1"
}

for language in Chinese English; do
  inputs="$work/$language/in put"
  mkdir -p "$inputs"
  cp "$samples/pattern 320x240 60s.avi" "$inputs/first.avi"
  cp "$samples/pattern 320x240 60s.avi" "$inputs/last.avi"
  { printf 'RIFF'; head -c 300000 /dev/zero | tr '\0' 'x'; } >"$inputs/damaged.avi"
  make_program_folder "$work/$language/Vexi Program"
  # One file at a time, as the screenshots show a run.
  set_ini_key "$settings" iNormFilesAtOnce 0
  [[ $language == English ]] && sed -i "/^VEXIVIDEOVER=/a VEXILANGUAGE=English" "$settings"
  start_program
  for name in first damaged last; do add_file "$inputs/$name.avi"; done
  title=$(drive caption)

  drive click "$IDC_START" >/dev/null
  caption=$(drive wait 20 matches ' - [0-9]+/3 - [0-9]+% - ' caption) || true
  [[ $caption =~ \ -\ [0-9]+/3\ -\ [0-9]+%\ -\  ]] || fail "no progress with the time left in the caption: $caption"
  shot "run-during-$language.png"
  echo "caption during the run: $caption"

  drive wait 60 is 1 enabled "$IDC_START" >/dev/null || true
  drive wait 60 is "$title" caption >/dev/null || true
  message_within 10 >/dev/null || true
  sleep 0.5  # shown, the summary paints a moment later
  shot "run-after-$language.png"
  read_message "$work/$language/summary" || fail "no summary"
  echo "summary: $(tr '\r\n' '  ' <"$work/$language/summary")"
  close_program
done
