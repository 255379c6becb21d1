#!/usr/bin/env bash
# The close box during a run asks: Cancel keeps the window and the run; Yes
# stops the run (its processes end, the broken output goes) and closes; No
# closes the window and lets the run finish in the background: the program's
# process stays until the run has ended, a start of the program meanwhile
# shows the run as one another window started, and the outputs come out whole.
source "$(dirname "$0")/lib.sh"
e2e_begin close_during_run

long="$samples/pattern 320x240 600s.avi"
make_long_clip "$long"
make_clip "$samples/pattern 320x240 60s.avi" 60 320x240
inputs="$work/in put"
mkdir -p "$inputs"
cp "$long" "$inputs/long.avi"
for name in one two three; do cp "$samples/pattern 320x240 60s.avi" "$inputs/$name.avi"; done
output_of() { echo "$output_dir/[zt]$(basename "$1")"; }
host_encoders() { ps -eo pid=,args= | grep -F "/usr/bin/mencoder" | grep -F "$work/" || true; }

no_host_encoders() { [[ -z $(host_encoders) ]]; }
host_encoder_runs() { [[ -n $(host_encoders) ]]; }

wait_for_status() {
  drive wait 30 starts Pos: text "$IDC_ENCODEINFO" >/dev/null || fail "the encoder never reported its status"
}

make_program_folder "$work/Vexi Program"
# One file at a time: the background run must still be going when the next start looks.
set_ini_key "$settings" iNormFilesAtOnce 0
start_program
add_file "$inputs/long.avi"
drive click "$IDC_START" >/dev/null
wait_for_status

# --- Cancel: nothing changes
drive close-main >/dev/null
drive answer 30 "$IDCANCEL" >"$work/question" || fail "closing during the run asked nothing"
grep -qF "转换正在进行。" "$work/question" && grep -qF "是：停止转换，然后关闭。" "$work/question" || fail "asked: $(cat "$work/question")"
! shows_within 1 is 1 enabled "$IDC_START" || fail "Cancel ended the run"
[[ $(drive enabled "$IDC_START") == 0 && -n $(host_encoders) ]] || fail "Cancel did not leave the run going"
kill -0 "$program_pid" 2>/dev/null || fail "Cancel closed the program"
echo "ok: Cancel kept the window and its run"

# --- Yes: the run stops, its broken output goes, the program ends
drive close-main >/dev/null
drive answer 30 "$IDYES" >/dev/null || fail "closing during the run asked nothing"
wait_gone "$program_pid" 30 || fail "Yes did not close the program"
program_pid=""
wait_for 5 "the run's encoder to end" no_host_encoders || fail "the run's encoder still runs after Yes"
[[ ! -e $(output_of "$inputs/long.avi") ]] || fail "Yes left the broken output"
echo "ok: Yes stopped the run, removed its broken output and closed"

# --- No: the window goes, the run finishes in the background
start_program
for name in one two three; do add_file "$inputs/$name.avi"; done
drive click "$IDC_START" >/dev/null
wait_for_status
drive close-main >/dev/null
drive answer 30 "$IDNO" >/dev/null || fail "closing during the run asked nothing"
drive wait 5 is "" main-windows >/dev/null || fail "No left the window shown"
kill -0 "$program_pid" 2>/dev/null || fail "No ended the program before its run"
# Between two files no encoder runs for a moment.
wait_for 5 "an encoder of the run" host_encoder_runs || fail "No ended the run"
start_copy
watched=no
[[ $(in_window "$copy_window" enabled "$IDC_START") == 0 && $(in_window "$copy_window" enabled "$IDC_STOP") == 1 ]] && watched=yes
[[ $watched == yes ]] || fail "a start during the background run does not show it"
echo "ok: No closed the window; the run went on, and a new start of the program showed it"
wait_gone "$program_pid" 300 || fail "the program did not end after its run"
program_pid=""
for name in one two three; do check_default_output "$(output_of "$inputs/$name.avi")" "$inputs/$name.avi"; done
in_window "$copy_window" wait 5 is 1 enabled "$IDC_START" >/dev/null || fail "the new window did not see the run end"
echo "ok: the background run finished whole and its program ended; the new window saw the run end"
in_window "$copy_window" click "$IDC_CLOSE" >/dev/null
wait_gone "$copy_pid" 30 || fail "the copy did not end"
