# Sourced by the pause tests after lib.sh: the host encoders of a run and the
# sizes of its outputs, a conversion outside the run, and the check that a
# paused run stands still while that conversion goes on.

# The default settings' options, as Start writes them for a 320x240 source.
options="-ofps 18.000 -vf-add expand=320:240:::0 -vf-add scale=-1:-1 -vf-add rotate=2 -ovc xvid -xvidencopts bitrate=384 -srate 44100 -oac mp3lame -lameopts vbr=0 -lameopts br=128 -lameopts vol=0 -lameopts mode=0 -lameopts aq=7 -lameopts padding=3 -af volnorm -xvidencopts max_bframes=0:nogmc:noqpel"

# "pid state" of each host encoder writing into <folder> (its argv[0] is the host encoder).
host_encoders() { ps -eo pid=,stat=,args= | awk -v f="$1" '$3 == "/usr/bin/mencoder" && index($0, f) {print $1, substr($2, 1, 1)}'; }
all_stopped() { ! host_encoders "$1" | grep -qv ' T$'; }
some_running() { host_encoders "$1" | grep -qv ' T$'; }
size() { stat -c %s "$1" 2>/dev/null || echo 0; }
sizes_of() { local f; for f in "$@"; do printf '%s ' "$(size "$f")"; done; }

# Waits until <file> is larger than <bytes>.
wait_size() {  # file bytes seconds
  wait_for "$3" "$1 to grow" larger_than "$1" "$2" || fail "$1 did not grow past $2 bytes within $3 s"
}
larger_than() { (($(size "$1") > $2)); }

# A conversion outside the job, going when the pause is taken: a bridge
# started here, not by the run, into a frame large enough that it converts
# for a minute or more. Its process in outside_pid, its output in outside_out.
start_outside() {  # name
  make_long_clip "$samples/pattern 320x240 600s.avi"
  mkdir -p "$work/outside"
  outside_out="$work/outside/$1.avi"
  "$wine" "$program_dir/mencoder.exe" -noodml "$(win_path "$samples/pattern 320x240 600s.avi")" \
    -o "$(win_path "$outside_out")" $options -vf-add scale=960:720 >/dev/null 2>&1 </dev/null &
  outside_pid=$!
  own_pids+=("$outside_pid")
  wait_size "$outside_out" 0 60
}

# While paused: for 3 s no output of the run grows, every host encoder of the
# run stays stopped, and the outside conversion (start_outside) grows. Then
# the outside conversion is ended: it has shown what it had to, and the run
# gets the processors back.
check_paused() {  # what is paused, the folder of the run's outputs, its outputs...
  local paused=$1 dir=$2 out_sizes outside_before t
  shift 2
  wait_for 5 "the run's host encoders to stop" all_stopped "$dir" || fail "$paused: a host encoder of the run runs on: $(host_encoders "$dir")"
  out_sizes=$(sizes_of "$@")
  outside_before=$(size "$outside_out")
  # Looked at every tenth of a second: what is checked is that nothing moves.
  for t in $(seq 30); do
    sleep 0.1
    all_stopped "$dir" || fail "$paused: a host encoder of the run went on after $t tenths of a second: $(host_encoders "$dir")"
    [[ $(sizes_of "$@") == "$out_sizes" ]] || fail "$paused: the output grew after $t tenths of a second"
  done
  (($(size "$outside_out") > outside_before)) || fail "$paused: the conversion outside the job did not go on"
  some_running "$outside_out" || fail "$paused: the conversion outside the job was stopped: $(host_encoders "$outside_out")"
  echo "ok: $paused: for 3 s the run's outputs stayed at ${out_sizes% } bytes and its host encoders stopped ($(host_encoders "$dir" | wc -l)); the outside conversion grew by $(($(size "$outside_out") - outside_before)) bytes"
  kill -9 "$outside_pid"
}
