#!/usr/bin/env bash
# Stop in the middle of a long file ends this run's interpreter, bridge and
# host encoder, and nothing else: a process named mencoder.exe that the test
# started itself keeps running. The controls come back, and neither the sound
# nor the countdown comes although iNormShutDown is set (the test build
# records the steps at the end of a run).
source "$(dirname "$0")/lib.sh"
e2e_begin stop

long="$samples/pattern 320x240 600s.avi"
make_long_clip "$long"
input="$work/in put/long clip.avi"
mkdir -p "$work/in put"
cp "$long" "$input"

start_decoy

make_program_folder "$work/Vexi Program" "$win64/tests/VexiVideoShutdownProbe.exe"
set_ini_key "$settings" iNormShutDown 1
start_program
add_file "$input"
# The run's processes: every process but the program and the decoy whose
# arguments name this test's folder (Wine shows Windows processes by their command line).
run_processes() {
  ps -eo pid=,args= | grep -F -e "$work" -e "$(win_path "$work")" | grep -v -E "^ *($program_pid|$decoy_pid|$$) " | grep -v -F -e "grep -F" -e "ps -eo" || true
}
host_encoders() { ps -eo pid=,args= | grep -F "/usr/bin/mencoder" | grep -F "$work/" | grep -F "long clip.avi" || true; }
host_encoder_runs() { [[ -n $(host_encoders) ]]; }
no_run_processes() { [[ -z $(run_processes) ]]; }

drive click "$IDC_START" >/dev/null
drive wait 30 starts Pos: text "$IDC_ENCODEINFO" >/dev/null || fail "the encoder never reported its status"
wait_for 10 "the host encoder" host_encoder_runs || fail "no host encoder runs before Stop"
echo "before Stop:"
run_processes

milliseconds=$(drive click-timed "$IDC_STOP")
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "the controls did not come back"
stopped_at=$EPOCHREALTIME
wait_for 5 "the run's processes to end" no_run_processes || { run_processes; fail "processes of the run still run after Stop"; }
gone_after=$(milliseconds_since "$stopped_at")
[[ -z $(host_encoders) ]] || fail "the host encoder still runs"
kill -0 "$decoy_pid" 2>/dev/null || fail "the decoy mencoder.exe was ended"
echo "ok: Stop took $milliseconds ms; the run's processes were gone within $gone_after ms after it; the decoy runs on"

! countdown_within 3 || fail "a countdown appeared after Stop"
[[ ! -e "$program_dir/shutdown-steps.log" ]] || fail "steps were taken: $(cat "$program_dir/shutdown-steps.log")"
echo "ok: no countdown and no sound after Stop with iNormShutDown set"

close_program
