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
drive click "$IDC_START" >/dev/null
for _ in $(seq 300); do
  [[ $(drive text "$IDC_ENCODEINFO") == Pos:* ]] && break
  sleep 0.1
done
[[ $(drive text "$IDC_ENCODEINFO") == Pos:* ]] || fail "the encoder never reported its status"
sleep 2

# The run's processes: every process but the program and the decoy whose
# arguments name this test's folder (Wine shows Windows processes by their command line).
run_processes() {
  ps -eo pid=,args= | grep -F -e "$work" -e "$(win_path "$work")" | grep -v -E "^ *($program_pid|$decoy_pid|$$) " | grep -v -F -e "grep -F" -e "ps -eo" || true
}
host_encoders() { ps -eo pid=,args= | grep -F "/usr/bin/mencoder" | grep -F "$work/" | grep -F "long clip.avi" || true; }
[[ -n $(host_encoders) ]] || fail "no host encoder runs before Stop"
echo "before Stop:"
run_processes

milliseconds=$(drive click-timed "$IDC_STOP")
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "the controls did not come back"
gone_after=""
for tenth in $(seq 0 50); do
  if [[ -z $(run_processes) ]]; then gone_after=$((tenth * 100)); break; fi
  sleep 0.1
done
[[ -n $gone_after ]] || { run_processes; fail "processes of the run still run after Stop"; }
[[ -z $(host_encoders) ]] || fail "the host encoder still runs"
kill -0 "$decoy_pid" 2>/dev/null || fail "the decoy mencoder.exe was ended"
echo "ok: Stop took $milliseconds ms; the run's processes were gone within $gone_after ms after it; the decoy runs on"

sleep 3
[[ -z $(countdown_text) ]] || fail "a countdown appeared after Stop"
[[ ! -e "$program_dir/shutdown-steps.log" ]] || fail "steps were taken: $(cat "$program_dir/shutdown-steps.log")"
echo "ok: no countdown and no sound after Stop with iNormShutDown set"

close_program
