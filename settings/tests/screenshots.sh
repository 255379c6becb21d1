#!/usr/bin/env bash
# Screenshots of the settings dialog in player mode, in free mode and relabelled
# by dist/English.txt, into <build>/screenshots. Needs the display and Wine
# prefix that the test command prepared.
set -euo pipefail
win64=${VEXI_WIN64_DIR:?}
source_dir=${VEXI_SOURCE_DIR:?}
exe=$win64/tests/setting_dialog_screens.exe
out=$win64/../screenshots
mkdir -p "$out"
wine=${VEXI_WINE:-/usr/lib/wine/wine64}
done_file=$win64/tests/screens.done
cp "$source_dir/dist/English.txt" "$win64/tests/English.txt"
trap 'rm -f "$win64/tests/English.txt" "$done_file"' EXIT

for mode in player free english; do
  rm -f "$done_file" "$out/setting-$mode.png"
  (cd "$win64/tests" && LC_ALL=zh_CN.UTF-8 VEXI_SCREEN_MODE=$mode VEXI_SCREEN_DONE='Z:'"$done_file" \
     "$wine" "$exe" >"$out/setting-$mode.log" 2>&1 </dev/null) &
  runner=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '高级设置|Advanced' 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    sleep 0.2
  done
  [[ -n $window ]] || { echo "no settings window in mode $mode"; kill "$runner" 2>/dev/null; exit 1; }
  sleep 1  # let it paint
  # The whole screen, trimmed to the dialog with its frame and caption.
  import -window root -trim +repage "$out/setting-$mode.png"
  touch "$done_file"
  wait "$runner" || { echo "dialog program failed in mode $mode"; cat "$out/setting-$mode.log"; exit 1; }
  echo "screenshot: $out/setting-$mode.png"
done
