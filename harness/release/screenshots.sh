#!/usr/bin/env bash
# Screenshots of every dialog of the release (main window, the main window
# while a run is paused, advanced settings, the countdown when done to each of
# its ends, About box, a folder's listing, the question about existing outputs)
# at 96 and 144 DPI (Wine's LogPixels), with the Chinese texts (a Chinese
# display language) and with English.txt (an English one, which the shipped
# settings give), into <build>/screenshots/release/
# <dpi>-<language>-<dialog>.png. The dialogs come from the program's own code
# and resources (vexi_dialog_screens), run from the unpacked win64 archive in
# a fresh prefix, so the DPI set here touches no other test's prefix. The
# program also measures every control text against its control; a text cut
# anywhere fails the test.
source "$(dirname "$0")/lib.sh"
release_begin release_screenshots
screens_exe=$win64/tests/vexi_dialog_screens.exe
out=$build/screenshots/release
rm -rf "$out"
mkdir -p "$out"

# Wine draws the title bars and frames itself, as Windows does, rather than
# leaving them to the window manager (which draws none).
LC_ALL=C "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null ||
  fail "could not switch off the window manager's decorations"
unpack_release "$work/unpacked"
cp "$screens_exe" "$app_dir/"
markers=$work/markers
mkdir -p "$markers"

wait_for_file() {  # path seconds
  for _ in $(seq $(($2 * 10))); do
    [[ -e $1 ]] && return 0
    sleep 0.1
  done
  return 1
}

shoot() {  # dpi, language name, locale
  rm -f "$markers"/*
  (cd "$app_dir" && LC_ALL=$3 exec "$wine" ./vexi_dialog_screens.exe "$(win_path "$markers")" \
     >"$work/screens.log" 2>&1 </dev/null) &
  program_pid=$!
  local dialog
  for dialog in main paused settings countdown countdown-sleep countdown-hibernate about listing existing; do
    wait_for_file "$markers/$dialog.shown" 30 || fail "$2 at $1 DPI: the $dialog dialog did not show"
    # The whole screen holds only this dialog: trimmed to it with its frame.
    import -window root -trim +repage "$out/$1-$2-$dialog.png"
    touch "$markers/$dialog.done"
  done
  if ! wait "$program_pid"; then
    echo "FAIL: $2 at $1 DPI:" >&2
    iconv -f GBK -t UTF-8 "$work/screens.log" >&2  # the program's texts are in its code page
    failed=1
  fi
  program_pid=""
}

failed=0

for dpi in 96 144; do
  set_dpi "$dpi"
  shoot "$dpi" chinese zh_CN.UTF-8
  shoot "$dpi" english C
done
ls "$out" | sed 's/^/screenshot: /'
((failed == 0)) || fail "a dialog failed or cut a text (above)"
