#!/usr/bin/env bash
# With iNormShutDown set, a run that ends by itself shows the ten-second
# countdown. Cancel leaves the program as it was; left alone, the countdown
# ends, the shutdown steps are taken in order and the main window ends. The
# program is the test build whose shutdown steps are recorded, never taken.
source "$(dirname "$0")/lib.sh"
e2e_begin shutdown

make_clip "$samples/pattern 176x144 5s.avi" 5 176x144
mkdir -p "$work/in put"
input="$work/in put/short clip.avi"
cp "$samples/pattern 176x144 5s.avi" "$input"

make_program_folder "$work/Vexi Program" "$win64/tests/VexiVideoShutdownProbe.exe"
set_ini_key "$settings" iNormShutDown 1
steps="$program_dir/shutdown-steps.log"
start_program
add_file "$input"

wait_for_countdown() {
  for _ in $(seq 100); do
    [[ -n $(countdown_text) ]] && return 0
    sleep 0.1
  done
  fail "no countdown after the run"
}

run_and_watch "$IDC_START" "$work/watch1.log" 120 countdown
wait_for_countdown
first=$(countdown_text)
sleep 2
later=$(countdown_text)
((first >= 9 && later < first)) || fail "the countdown showed $first, then $later"
countdown_cancel >/dev/null
sleep 1.5
[[ -z $(countdown_text) ]] || fail "the countdown stayed after Cancel"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after Cancel"
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "Start is off after Cancel"
[[ ! -e $steps ]] || fail "shutdown steps were taken after Cancel"
read_message "$work/summary" || fail "no summary once the countdown was cancelled"
echo "ok: countdown showed $first then $later; Cancel left the program running with nothing shut down; then the summary: $(head -1 "$work/summary")"

# The outputs of the first run would be asked about.
rm -f "$output_dir"/*.avi
run_and_watch "$IDC_START" "$work/watch2.log" 120 countdown
wait_for_countdown
shown=$(date +%s)
wait_gone "$program_pid" 30 || fail "the main window did not end after the countdown"
program_pid=""
seconds=$(($(date +%s) - shown))
expected=$'open shutdown.exe -s -f -t 0\nenable SeShutdownPrivilege\nExitWindowsEx 12'
[[ $(tr -d '\r' <"$steps") == "$expected" ]] || fail "shutdown steps: $(cat "$steps")"
((seconds >= 9)) || fail "the countdown ended after $seconds s"
echo "ok: left alone, the countdown ended after about $seconds s, the steps came in order and the program ended:"
sed 's/^/  /' "$steps"
