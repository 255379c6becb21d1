#!/usr/bin/env bash
# With iNormShutDown set, a run that ends by itself plays the notification
# sound and shows the ten-second countdown to what iNormWhenDone says. Cancel
# leaves the program as it was. Left alone, the shutdown steps are taken in
# order and the main window ends; or, to sleep or hibernate, the shutdown
# privilege is taken and the suspend asked for, and the program goes on with
# the run's summary. Closing the program comes with no countdown, once the
# sound has played, as Close does. The program is the test build whose
# platform steps are recorded, never taken.
source "$(dirname "$0")/lib.sh"
e2e_begin shutdown

make_clip "$samples/pattern 176x144 5s.avi" 5 176x144
mkdir -p "$work/in put"
input="$work/in put/short clip.avi"
cp "$samples/pattern 176x144 5s.avi" "$input"

make_program_folder "$work/Vexi Program" "$win64/tests/VexiVideoShutdownProbe.exe"
set_ini_key "$settings" iNormShutDown 1
steps="$program_dir/shutdown-steps.log"

# Waits for the countdown; its seconds as first seen go to $first.
wait_for_countdown() {
  first=$(countdown_within 10) || fail "no countdown after the run"
}

recorded_steps() { [[ -e $steps ]] && tr -d '\r' <"$steps"; }

# A fresh start with the settings as they stand, the clip listed and no
# earlier output or recorded step in the way.
start_with_clip() {
  rm -f "$output_dir"/*.avi "$steps"
  start_program
  add_file "$input"
}

# --- Shut down: cancelled, then left alone
start_with_clip
run_and_watch "$IDC_START" "$work/watch1.log" 120 countdown
wait_for_countdown
text=$(drive dialog-text "$IDC_SHUTDOWN_CANCEL" "$IDC_SHUTDOWN_TEXT")
[[ $text == 秒后自动关闭计算机 ]] || fail "the countdown to a shutdown says: $text"
later=$(drive wait 3 not "$first" dialog-text "$IDC_SHUTDOWN_CANCEL" "$IDC_SHUTDOWN_SECONDS") || true
[[ $later =~ ^[0-9]+$ ]] && ((first >= 9 && later < first)) || fail "the countdown showed $first, then $later"
countdown_cancel >/dev/null
drive wait 1.5 is "" dialog-text "$IDC_SHUTDOWN_CANCEL" "$IDC_SHUTDOWN_SECONDS" >/dev/null || fail "the countdown stayed after Cancel"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after Cancel"
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "Start is off after Cancel"
[[ $(recorded_steps) == "notification sound" ]] || fail "steps after Cancel: $(recorded_steps)"
read_message "$work/summary" || fail "no summary once the countdown was cancelled"
echo "ok: countdown showed $first then $later ($text); Cancel left the program running with only the sound played; then the summary: $(head -1 "$work/summary")"

# The outputs of the first run would be asked about.
rm -f "$output_dir"/*.avi "$steps"
run_and_watch "$IDC_START" "$work/watch2.log" 120 countdown
wait_for_countdown
shown=$(date +%s)
wait_gone "$program_pid" 30 || fail "the main window did not end after the countdown"
program_pid=""
seconds=$(($(date +%s) - shown))
expected=$'notification sound\nopen shutdown.exe -s -f -t 0\nenable SeShutdownPrivilege\nExitWindowsEx 12'
[[ $(recorded_steps) == "$expected" ]] || fail "shutdown steps: $(recorded_steps)"
((seconds >= 9)) || fail "the countdown ended after $seconds s"
echo "ok: left alone, the countdown ended after about $seconds s, the steps came in order and the program ended:"
sed 's/^/  /' "$steps"

# --- Sleep, and hibernation without the sound: left alone, the program goes on
for choice in "1 sleep 秒后计算机自动睡眠 1" "2 hibernate 秒后计算机自动休眠 0"; do
  read -r index name wanted sound <<<"$choice"
  set_ini_key "$settings" iNormWhenDone "$index"
  set_ini_key "$settings" iNormDoneSound "$sound"
  start_with_clip
  run_and_watch "$IDC_START" "$work/watch-$name.log" 120 countdown
  wait_for_countdown
  text=$(drive dialog-text "$IDC_SHUTDOWN_CANCEL" "$IDC_SHUTDOWN_TEXT")
  [[ $text == "$wanted" ]] || fail "the countdown to $name says: $text"
  read_message "$work/summary-$name" 30 || fail "no summary after the countdown to $name"
  expected="enable SeShutdownPrivilege"$'\n'"SetSuspendState $name"
  ((sound == 1)) && expected="notification sound"$'\n'"$expected"
  [[ $(recorded_steps) == "$expected" ]] || fail "steps of $name: $(recorded_steps)"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the countdown to $name"
  [[ $(drive enabled "$IDC_START") == 1 ]] || fail "Start is off after $name"
  [[ $(drive count) == 1 ]] || fail "the list changed after $name"
  echo "ok: $name: the countdown said \"$text\"; left alone, the steps were:"
  sed 's/^/  /' "$steps"
  echo "  and the program went on with the summary: $(head -1 "$work/summary-$name")"
  close_program
done

# --- Close the program: no countdown, the sound to its end, then as Close does
set_ini_key "$settings" iNormWhenDone 3
set_ini_key "$settings" iNormDoneSound 1
clear_shared_profile
start_with_clip
drive click "$IDC_START" >/dev/null
for _ in $(seq 600); do
  kill -0 "$program_pid" 2>/dev/null || break
  [[ -z $(countdown_text) ]] || fail "a countdown before closing the program"
  # A look every fifth of a second until the program has closed: none may show a countdown.
  sleep 0.2
done
wait_gone "$program_pid" 1 || fail "the program did not close when the run was done"
program_pid=""
[[ $(recorded_steps) == "notification sound to its end" ]] || fail "steps of closing: $(recorded_steps)"
[[ -s "$output_dir/[zt]short clip.avi" ]] || fail "no output before closing: $(ls "$output_dir")"
grep -q '^\[ZANTOVEXIPLAYER\]' "$WINEPREFIX/drive_c/windows/win.ini" ||
  fail "closing when done did not keep the shared profile"
echo "ok: closing the program: no countdown, the converted file, the sound played to its end, the shared profile kept"
