#!/usr/bin/env bash
# A run belongs to its program folder, not to the window that started it:
# - left alone after its window closed, a run converts its whole list, in a
#   program folder whose name holds %PATH%;
# - a window that was open before the run started refuses Start while it goes,
#   says why, leaves the script as it was and shows the run;
# - a window opened after the run's window closed shows it as running, and
#   its Stop ends every process of it; the program that started the run
#   removes the broken output of the file it was converting, and says so.
source "$(dirname "$0")/lib.sh"
e2e_begin folder_run

# Three minutes: the run of two of them is still going when its window closes.
make_clip "$samples/pattern 320x240 180s.avi" 180 320x240
long="$samples/pattern 320x240 600s.avi"
make_long_clip "$long"
inputs="$work/in put"
mkdir -p "$inputs"
cp "$samples/pattern 320x240 180s.avi" "$inputs/first.avi"
cp "$samples/pattern 320x240 180s.avi" "$inputs/second.avi"
cp "$long" "$inputs/long.avi"

wait_for_status() {  # window
  in_window "$1" wait 30 starts Pos: text "$IDC_ENCODEINFO" >/dev/null || fail "window $1 never showed the encoder's status"
}
# The text of the message box a window shows, once it shows one.
message_of() {  # window
  in_window "$1" wait 10 not "" message-text 2>/dev/null || true
}
# Waits for a message box of the window that holds `text`. A run that ends
# while the box is up shows its summary above it; such boxes are answered.
message_holding() {  # window text
  in_window "$1" wait-message 10 "$2"
}
no_run_processes() { [[ -z $(run_processes) ]]; }
run_processes() {
  ps -eo pid=,args= | grep -F -e "$work" -e "$(win_path "$work")" | grep -E "mencoder|cmd|conhost" | grep -v -F "grep" || true
}

# Left alone in a folder named with %PATH%: the whole list is converted. A
# third row whose output would be the first row's is left out, and said so.
make_program_folder "$work/100%PATH% Vexi"
mkdir -p "$work/in put 2"
cp "$samples/pattern 320x240 180s.avi" "$work/in put 2/first.avi"
start_copy
first=$copy_window first_pid=$copy_pid
for input in "$inputs/first.avi" "$inputs/second.avi" "$work/in put 2/first.avi"; do
  in_window "$first" add "$(win_path "$input")" >/dev/null || fail "could not add $input"
done
in_window "$first" click "$IDC_START" >/dev/null
wait_for_status "$first"
message=$(message_holding "$first" "$(win_path "$work/in put 2/first.avi")") ||
  fail "no message names the row left out: \"$message\""
in_window "$first" message-ok >/dev/null
iconv -f GBK -t UTF-8 "$program_dir/VexiConvert.bat" | grep -qF "REM Row 3 skipped: its output file would overwrite the output of row 1." ||
  fail "the script has no REM line for the row left out"
in_window "$first" close-main >/dev/null
# Closing during the run asks; No lets it finish in the background.
in_window "$first" answer 30 "$IDNO" >/dev/null || fail "closing during the run asked nothing"
[[ -n $(run_processes) ]] || fail "the run had ended before its window closed"
wait_gone "$first_pid" 120 || fail "the program whose window closed did not end with its run"
for name in first second; do check_default_output "$output_dir/[zt]$name.avi" "$inputs/$name.avi"; done
echo "ok: with its window closed, the run converted its whole list in a program folder named with %PATH%; the row whose output was another's was left out, and said so"

# Two windows of one folder; the first starts a long run.
rm -f "$output_dir"/*.avi
start_copy
first=$copy_window first_pid=$copy_pid
start_copy
second=$copy_window
in_window "$first" add "$(win_path "$inputs/long.avi")" >/dev/null || fail "could not add long.avi"
in_window "$second" add "$(win_path "$inputs/first.avi")" >/dev/null || fail "could not add first.avi"
in_window "$first" click "$IDC_START" >/dev/null
wait_for_status "$first"
script_before=$(md5sum <"$program_dir/VexiConvert.bat")
[[ $(in_window "$second" enabled "$IDC_START") == 1 ]] || fail "the second window knew of the run before Start"
in_window "$second" click "$IDC_START" >/dev/null
message=$(message_of "$second")
[[ -n $message ]] || fail "Start in the second window said nothing while the run goes"
in_window "$second" message-ok >/dev/null
[[ $(md5sum <"$program_dir/VexiConvert.bat") == "$script_before" ]] || fail "Start rewrote the script of the running run"
wait_for_status "$second"
[[ $(in_window "$second" enabled "$IDC_START") == 0 && $(in_window "$second" enabled "$IDC_STOP") == 1 ]] ||
  fail "the second window does not show the run as running"
echo "ok: Start in another window refused with \"$message\", left the script alone, and that window shows the run"

# The run's window closes; a window opened now shows the run and stops it.
in_window "$first" close-main >/dev/null
in_window "$first" answer 30 "$IDNO" >/dev/null || fail "closing during the run asked nothing"
! wait_for 1 "the program to end" gone "$first_pid" 2>/dev/null || fail "the program ended while its run goes on"
kill -0 "$first_pid" 2>/dev/null || fail "the program ended while its run goes on"
start_copy
third=$copy_window
[[ $(in_window "$third" enabled "$IDC_START") == 0 && $(in_window "$third" enabled "$IDC_STOP") == 1 ]] ||
  fail "a window opened during the run does not show it as running"
wait_for_status "$third"
[[ $(in_window "$third" text "$IDC_FILEINFO") == "$(win_path "$inputs/long.avi")" ]] ||
  fail "the new window shows $(in_window "$third" text "$IDC_FILEINFO") as the current file"
[[ -n $(run_processes) ]] || fail "no process of the run before Stop"
in_window "$third" click "$IDC_STOP" >/dev/null
wait_for 10 "the run's processes to end" no_run_processes || { run_processes; fail "processes of the run are left after Stop"; }
wait_gone "$first_pid" 30 || fail "the program whose run was stopped did not end"
[[ ! -e "$output_dir/[zt]long.avi" ]] || fail "the stopped file's broken output stayed under its name"
iconv -f GBK -t UTF-8 "$program_dir/VexiConvert.log" | tr -d '\r' |
  grep -qxF "    Removed the incomplete output $(win_path "$output_dir/[zt]long.avi")" ||
  fail "the log does not say that the broken output was removed"
in_window "$second" wait 5 is 1 enabled "$IDC_START" >/dev/null || true
in_window "$third" wait 5 is 1 enabled "$IDC_START" >/dev/null || true
[[ $(in_window "$second" enabled "$IDC_START") == 1 && $(in_window "$third" enabled "$IDC_START") == 1 ]] ||
  fail "the windows did not come back after Stop"
echo "ok: a window opened after the run's window closed showed the run and stopped it; every window came back; the broken output is gone"
for window in "$second" "$third"; do in_window "$window" click "$IDC_CLOSE" >/dev/null; done
