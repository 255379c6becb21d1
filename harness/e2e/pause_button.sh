#!/usr/bin/env bash
# The Pause button, with the real program, cmd.exe and encoder:
# - two files at once: Pause holds both lanes (for 3 s no output grows and no
#   host encoder of the run goes on, while a conversion outside the run
#   does); the caption says the run is paused and stays as it is, the button
#   says Resume. Resumed, both files convert completely.
# - Stop while paused ends the run as Stop does: no process of it is left, no
#   countdown comes although iNormShutDown is set, the row is not converted.
# - a second window of the program folder pauses and resumes the first
#   window's run, both windows showing it; the first window closing while
#   paused lets the run go on, and it converts completely.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pause_checks.sh"
e2e_begin pause_button

make_long_clip "$samples/pattern 320x240 600s.avi"
inputs="$work/in put"
mkdir -p "$inputs"
# Ten minutes each: a fast machine converts a shorter clip before the test has seen the run's progress and pressed Pause.
first="$inputs/first 600s.avi"
second="$inputs/second 600s.avi"
long="$inputs/long.avi"
# Long enough to be still converting after two windows have opened, paused and
# resumed it twice, on a machine busy with other tests too.
watched="$inputs/watched 600s.avi"
cp "$samples/pattern 320x240 600s.avi" "$first"
cp "$samples/pattern 320x240 600s.avi" "$second"
cp "$samples/pattern 320x240 600s.avi" "$long"
cp "$samples/pattern 320x240 600s.avi" "$watched"
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }
paused_word=已暂停

# Waits until the text of control <id> (the caption for 0) of a window begins with <text>.
wait_text() {  # window id seconds text what
  in_window "$1" wait-text "$2" "$3" "$4" >"$work/text" || fail "$5: \"$(cat "$work/text")\""
}
# Waits until the run of the window has converted a little of each output.
wait_converting() {  # window outputs...
  local window=$1 out
  shift
  wait_text "$window" "$IDC_ENCODEINFO" 60 "Pos:" "the encoder never reported its status"
  for out in "$@"; do wait_size "$out" 0 60; done
}
# A caption without its percent: lines the encoders wrote just before the
# pause, read after it, may still move the percent, never the time left.
without_percent() { sed 's/ - [0-9]*% / - /' <<<"$1"; }
# This test's own: another worktree's test of the same name runs beside it on a shared machine.
run_processes() {
  ps -eo pid=,args= | grep -F -e "$work/" -e "$(win_path "$work")\\" | grep -E "mencoder|cmd|conhost" | grep -v -F "grep" || true
}
no_run_processes() { [[ -z $(run_processes) ]]; }

make_program_folder "$work/Vexi Program" "$win64/tests/VexiVideoShutdownProbe.exe"
set_ini_key "$settings" iNormFilesAtOnce 1

# --- two files at once, paused and resumed by the button
start_program
main=$(drive main-windows | head -1)
title=$(drive caption)
add_file "$first"
add_file "$second"
[[ $(drive enabled "$IDC_PAUSE") == 0 ]] || fail "Pause is on before a run"
drive click "$IDC_START" >/dev/null
wait_converting "$main" "$(output_of "$first")" "$(output_of "$second")"
(($(host_encoders "$output_dir" | wc -l) == 2)) || fail "not two host encoders: $(host_encoders "$output_dir")"
wait_text "$main" 0 30 "$title - 2/2 - " "no progress in the caption"
drive wait 10 has 剩余 caption >/dev/null || true
[[ $(drive caption) == *剩余* ]] || fail "no time left in the caption: $(drive caption)"
[[ $(drive enabled "$IDC_PAUSE") == 1 ]] || fail "Pause is off during the run"
# Started only now: at 960x720 it takes a processor for as long as it goes.
start_outside first
took=$(drive click-timed "$IDC_PAUSE")
wait_text "$main" 0 5 "$title - $paused_word - 2/2 - " "the caption does not say the run is paused"
caption=$(cat "$work/text")
[[ $(drive text "$IDC_PAUSE") == 继续 ]] || fail "the button says \"$(drive text "$IDC_PAUSE")\" while paused"
check_paused "paused by the button, two files at once" "$output_dir" "$(output_of "$first")" "$(output_of "$second")"
[[ $(without_percent "$(drive caption)") == "$(without_percent "$caption")" ]] ||
  fail "the time left changed while paused: \"$caption\", then \"$(drive caption)\""
echo "ok: Pause took $took ms; the caption said \"$caption\", its time left unchanged after 3 s: \"$(drive caption)\""
paused_at=$(size "$(output_of "$first")")
drive click "$IDC_PAUSE" >/dev/null
wait_text "$main" "$IDC_PAUSE" 5 暂停 "the button does not say Pause again after Resume"
[[ $(drive caption) != *"$paused_word"* ]] || fail "the caption still says paused: $(drive caption)"
wait_size "$(output_of "$first")" "$paused_at" 60
echo "ok: after Resume the caption says \"$(drive caption)\" and the outputs grow again"
read_message "$work/summary" 300 || fail "no summary after the run"
[[ $(drive caption) == "$title" ]] || fail "the caption after the run: $(drive caption)"
grep -q "2 个已转换，0 个失败，0 个已跳过" "$work/summary" || fail "summary: $(cat "$work/summary")"
[[ $(drive enabled "$IDC_PAUSE") == 0 ]] || fail "Pause is on after the run"
for f in "$first" "$second"; do check_default_output "$(output_of "$f")" "$f"; done
close_program
# That run was not stopped: its end played the notification sound, and nothing else.
[[ $(tr -d '\r' <"$program_dir/shutdown-steps.log") == "notification sound" ]] ||
  fail "steps after the run: $(cat "$program_dir/shutdown-steps.log")"
rm -f "$program_dir/shutdown-steps.log"

# --- Stop while paused, with the countdown set
set_ini_key "$settings" iNormFilesAtOnce 0
set_ini_key "$settings" iNormShutDown 1
start_program
main=$(drive main-windows | head -1)
add_file "$long"
drive click "$IDC_START" >/dev/null
wait_converting "$main" "$(output_of "$long")"
drive click-timed "$IDC_PAUSE" >/dev/null
wait_text "$main" 0 5 "$title - $paused_word - " "the caption does not say the run is paused"
wait_for 5 "the host encoder to stop" all_stopped "$output_dir" || fail "the host encoder runs on while paused: $(host_encoders "$output_dir")"
[[ -n $(run_processes) ]] || fail "no process of the run before Stop"
took=$(drive click-timed "$IDC_STOP")
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "the controls did not come back"
wait_for 5 "the run's processes to end" no_run_processes || { run_processes; fail "processes of the run are left after Stop"; }
[[ $(drive enabled "$IDC_PAUSE") == 0 && $(drive text "$IDC_PAUSE") == 暂停 ]] || fail "the Pause button after Stop"
[[ $(drive caption) == "$title" ]] || fail "the caption after Stop: $(drive caption)"
[[ $(drive cell 0 6) == 未转换 ]] || fail "the row shows \"$(drive cell 0 6)\" after Stop"
! countdown_within 3 || fail "a countdown appeared after Stop"
[[ ! -e "$program_dir/shutdown-steps.log" ]] || fail "steps were taken: $(cat "$program_dir/shutdown-steps.log")"
echo "ok: Stop while paused took $took ms and ended every process of the run; no countdown, the row not converted"
close_program

# --- a second window pauses and resumes the first window's run
set_ini_key "$settings" iNormShutDown 0
rm -f "$output_dir"/*.avi
start_copy
first_window=$copy_window first_pid=$copy_pid
in_window "$first_window" add "$(win_path "$watched")" >/dev/null || fail "could not add $watched"
start_outside second
in_window "$first_window" click "$IDC_START" >/dev/null
out=$(output_of "$watched")
wait_converting "$first_window" "$out"
start_copy
second_window=$copy_window
wait_text "$second_window" "$IDC_ENCODEINFO" 10 "Pos:" "the second window does not show the run"
[[ $(in_window "$second_window" enabled "$IDC_PAUSE") == 1 ]] || fail "Pause is off in the window that shows the run"
in_window "$second_window" click "$IDC_PAUSE" >/dev/null
wait_text "$first_window" "$IDC_PAUSE" 5 继续 "the run's own window does not show the pause asked in the other"
wait_text "$second_window" "$IDC_PAUSE" 5 继续 "the second window does not show the pause it asked for"
wait_text "$second_window" 0 5 "$title - $paused_word" "the second window's caption does not say the run is paused"
wait_text "$first_window" 0 5 "$title - $paused_word - 1/1 - " "the run's own caption does not say the run is paused"
check_paused "paused from a second window" "$output_dir" "$out"
paused_at=$(size "$out")
in_window "$second_window" click "$IDC_PAUSE" >/dev/null
wait_text "$first_window" "$IDC_PAUSE" 5 暂停 "the run's own window still shows the pause after Resume in the other"
wait_text "$second_window" "$IDC_PAUSE" 5 暂停 "the second window still shows the pause after its Resume"
wait_size "$out" "$paused_at" 60
echo "ok: the second window paused and resumed the first window's run"

# The run's own window closes while the run is paused: the run goes on.
in_window "$second_window" click "$IDC_PAUSE" >/dev/null
wait_text "$first_window" "$IDC_PAUSE" 5 继续 "the run's own window does not show the pause"
in_window "$first_window" close-main >/dev/null
in_window "$first_window" answer 30 "$IDNO" >/dev/null || fail "closing during the run asked nothing"
wait_text "$second_window" "$IDC_PAUSE" 5 暂停 "the run still shows as paused after its own window closed"
[[ $(in_window "$second_window" caption) == "$title" ]] || fail "the second window's caption: $(in_window "$second_window" caption)"
paused_at=$(size "$out")
wait_size "$out" "$paused_at" 60
# The window follows on its next one-second tick, once the closing window has gone.
in_window "$second_window" wait 3 is 0 enabled "$IDC_PAUSE" >/dev/null || fail "Pause is on with no window to hold the pause"
echo "ok: closing the run's own window while paused let the run go on"
wait_gone "$first_pid" 300 || fail "the program whose window closed did not end with its run"
check_default_output "$out" "$watched"
in_window "$second_window" wait 5 is 1 enabled "$IDC_START" >/dev/null || fail "the second window did not come back after the run"
in_window "$second_window" click "$IDC_CLOSE" >/dev/null
