#!/usr/bin/env bash
# Pause with the real cmd.exe, the encoder bridge and the host encoder: a
# script of two files runs in a job that run_pauser pauses as this test tells
# it. The pause is taken the moment the second file's encoder starts, and
# again in the middle of that file. Each time no host encoder of the run goes
# on and no output of the run grows for 3 s, while a conversion outside the
# job goes on unstopped. After each resume the run goes on, and in the end
# both files have converted completely.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pause_checks.sh"
e2e_begin pause

make_clip "$samples/pattern 320x240 10s.avi" 10 320x240
make_clip "$samples/pattern 320x240 120s.avi" 120 320x240
make_long_clip "$samples/pattern 320x240 600s.avi"
mkdir -p "$work/in put"
first="$work/in put/first.avi"
second="$work/in put/second 120s.avi"
cp "$samples/pattern 320x240 10s.avi" "$first"
cp "$samples/pattern 320x240 120s.avi" "$second"
make_program_folder "$work/Vexi Program"
first_out="$output_dir/first.avi"
second_out="$output_dir/second 120s.avi"

encoder_line() {  # input output
  printf '"%s" -noodml "%s" -o "%s" %s\r\n' "$(win_path "$program_dir/mencoder.exe")" "$(win_path "$1")" "$(win_path "$2")" "$options"
}
script="$work/pause.bat"
{ encoder_line "$first" "$first_out"; encoder_line "$second" "$second_out"; } >"$script"

start_outside first

# The run, paused the moment its second encoder starts.
# Its answers come through a FIFO, and into pauser.out for the failure messages.
mkfifo "$work/commands" "$work/answers"
"$wine" "$win64/tests/run_pauser.exe" "$(win_path "$script")" "$(win_path "$work/interpreter.txt")" 2 \
  <"$work/commands" > >(tee "$work/pauser.out" >"$work/answers") 2>&1 &
own_pids+=("$!")
exec 3>"$work/commands" 4<"$work/answers"
# The next answer of run_pauser, within <seconds>, into $reply.
answer() {  # seconds
  read -r -t "$1" -u 4 reply || fail "run_pauser gave no answer within $1 s: $(cat "$work/pauser.out")"
  reply=${reply%$'\r'}
}
ask() {  # command seconds
  echo "$1" >&3
  answer "$2"
}

answer 60
[[ $reply == started ]] || fail "the script did not start: $(cat "$work/pauser.out")"

# 1. The second file's encoder, paused as it starts: it has not started its host encoder yet, or that is stopped.
answer 130  # past the pauser's own 120 s, so its answer names what it saw
[[ $reply =~ ^paused\ [1-9] ]] ||
  fail "pause at the second encoder: $reply; the interpreter's last output: $(tail -c 600 "$work/interpreter.txt" 2>/dev/null)"
check_paused "paused as the second file's encoder started" "$output_dir" "$first_out" "$second_out"
(($(size "$second_out") < 100000)) || fail "the second file had converted before its pause"
start_outside second  # now, so that it is going by the next pause, which comes soon after the resume
ask resume 10
[[ $reply == resumed ]] || fail "no resume: $reply"
wait_size "$second_out" 200000 120

# 2. In the middle of the second file.
ask pause 30
[[ $reply =~ ^paused\ [1-9] ]] || fail "pause: $reply"
[[ -n $(host_encoders "$output_dir") ]] || fail "the second file had converted before its pause in the middle"
check_paused "paused in the middle of the second file" "$output_dir" "$first_out" "$second_out"
paused_at=$(size "$second_out")
ask resume 10
[[ $reply == resumed ]] || fail "no resume: $reply"
wait_size "$second_out" "$paused_at" 60
echo "ok: after the resume the output grows again"

ask "wait 300" 310
[[ $reply == "ended 0" ]] || fail "the run: $reply"
check_default_output "$first_out" "$first"
check_default_output "$second_out" "$second"
exec 3>&-
