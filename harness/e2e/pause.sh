#!/usr/bin/env bash
# Pause with the real cmd.exe, the encoder bridge and the host encoder: a
# script of two files runs in a job that run_pauser pauses as this test tells
# it. The pause is taken the moment the second file's encoder starts, and
# again in the middle of that file. Each time no host encoder of the run goes
# on and no output of the run grows for 3 s, while a conversion outside the
# job goes on unstopped. After each resume the run goes on, and in the end
# both files have converted completely.
source "$(dirname "$0")/lib.sh"
e2e_begin pause

make_clip "$samples/pattern 320x240 10s.avi" 10 320x240
make_clip "$samples/pattern 320x240 120s.avi" 120 320x240
make_long_clip "$samples/pattern 320x240 600s.avi"
mkdir -p "$work/in put" "$work/outside"
first="$work/in put/first.avi"
second="$work/in put/second 120s.avi"
cp "$samples/pattern 320x240 10s.avi" "$first"
cp "$samples/pattern 320x240 120s.avi" "$second"
make_program_folder "$work/Vexi Program"
first_out="$output_dir/first.avi"
second_out="$output_dir/second 120s.avi"

# The default settings' options, as Start writes them for a 320x240 source.
options="-ofps 18.000 -vf-add expand=320:240:::0 -vf-add scale=-1:-1 -vf-add rotate=2 -ovc xvid -xvidencopts bitrate=384 -srate 44100 -oac mp3lame -lameopts vbr=0 -lameopts br=128 -lameopts vol=0 -lameopts mode=0 -lameopts aq=7 -lameopts padding=3 -af volnorm -xvidencopts max_bframes=0:nogmc:noqpel"
encoder_line() {  # input output
  printf '"%s" -noodml "%s" -o "%s" %s\r\n' "$(win_path "$program_dir/mencoder.exe")" "$(win_path "$1")" "$(win_path "$2")" "$options"
}
script="$work/pause.bat"
{ encoder_line "$first" "$first_out"; encoder_line "$second" "$second_out"; } >"$script"

# "pid state" of each host encoder writing into <folder> (its argv[0] is the host encoder).
host_encoders() { ps -eo pid=,stat=,args= | awk -v f="$1" '$3 == "/usr/bin/mencoder" && index($0, f) {print $1, substr($2, 1, 1)}'; }
all_stopped() { ! host_encoders "$1" | grep -qv ' T$'; }
some_running() { host_encoders "$1" | grep -qv ' T$'; }
size() { stat -c %s "$1" 2>/dev/null || echo 0; }

# Waits until <file> is larger than <bytes>.
wait_size() {  # file bytes seconds
  for _ in $(seq $(($3 * 10))); do
    (($(size "$1") > $2)) && return 0
    sleep 0.1
  done
  fail "$1 did not grow past $2 bytes within $3 s"
}

# A conversion outside the job, going when the pause is taken: a bridge
# started here, not by the run, into a frame large enough that it converts
# for a minute or more.
start_outside() {  # name
  outside_out="$work/outside/$1.avi"
  "$wine" "$program_dir/mencoder.exe" -noodml "$(win_path "$samples/pattern 320x240 600s.avi")" \
    -o "$(win_path "$outside_out")" $options -vf-add scale=960:720 >/dev/null 2>&1 </dev/null &
  outside_pid=$!
  own_pids+=("$outside_pid")
  wait_size "$outside_out" 0 60
}
start_outside first

# The run, paused the moment its second encoder starts.
mkfifo "$work/commands"
"$wine" "$win64/tests/run_pauser.exe" "$(win_path "$script")" "$(win_path "$work/interpreter.txt")" 2 \
  <"$work/commands" >"$work/pauser.out" 2>&1 &
own_pids+=("$!")
exec 3>"$work/commands"
answers=0
# The next answer of run_pauser, within <seconds>, into $reply.
answer() {  # seconds
  local n=$((answers + 1))
  for _ in $(seq $(($1 * 10))); do
    if (($(wc -l <"$work/pauser.out") >= n)); then
      answers=$n
      reply=$(sed -n "${n}p" "$work/pauser.out" | tr -d '\r')
      return 0
    fi
    sleep 0.1
  done
  fail "run_pauser gave no answer within $1 s: $(cat "$work/pauser.out")"
}
ask() {  # command seconds
  echo "$1" >&3
  answer "$2"
}

answer 60
[[ $reply == started ]] || fail "the script did not start: $(cat "$work/pauser.out")"

# While paused: for 3 s no output of the run grows, every host encoder of the
# run stays stopped, and the outside conversion grows.
check_paused() {  # what is paused
  local paused=$1 out_sizes outside_before t
  for _ in $(seq 50); do all_stopped "$output_dir" && break; sleep 0.1; done
  all_stopped "$output_dir" || fail "$paused: a host encoder of the run runs on: $(host_encoders "$output_dir")"
  out_sizes="$(size "$first_out") $(size "$second_out")"
  outside_before=$(size "$outside_out")
  for t in $(seq 30); do
    sleep 0.1
    all_stopped "$output_dir" || fail "$paused: a host encoder of the run went on after $t tenths of a second: $(host_encoders "$output_dir")"
    [[ "$(size "$first_out") $(size "$second_out")" == "$out_sizes" ]] || fail "$paused: the output grew after $t tenths of a second"
  done
  (($(size "$outside_out") > outside_before)) || fail "$paused: the conversion outside the job did not go on"
  some_running "$outside_out" || fail "$paused: the conversion outside the job was stopped: $(host_encoders "$outside_out")"
  echo "ok: $paused: for 3 s the run's outputs stayed at $out_sizes bytes and its host encoders stopped ($(host_encoders "$output_dir" | wc -l)); the outside conversion grew by $(($(size "$outside_out") - outside_before)) bytes"
  # It has shown what it had to; the run gets the processors back.
  kill -9 "$outside_pid"
}

# 1. The second file's encoder, paused as it starts: it has not started its host encoder yet, or that is stopped.
answer 120
[[ $reply =~ ^paused\ [1-9] ]] || fail "pause at the second encoder: $reply"
check_paused "paused as the second file's encoder started"
(($(size "$second_out") < 100000)) || fail "the second file had converted before its pause"
start_outside second  # now, so that it is going by the next pause, which comes soon after the resume
ask resume 10
[[ $reply == resumed ]] || fail "no resume: $reply"
wait_size "$second_out" 200000 120

# 2. In the middle of the second file.
ask pause 30
[[ $reply =~ ^paused\ [1-9] ]] || fail "pause: $reply"
[[ -n $(host_encoders "$output_dir") ]] || fail "the second file had converted before its pause in the middle"
check_paused "paused in the middle of the second file"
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
