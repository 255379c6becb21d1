#!/usr/bin/env bash
# The program's process alone dies in the middle of a batch (a crash), killed
# from outside while its run converts; nothing else of the run is touched.
# The run ends with it: no encoder goes on unseen, so no later run ever has a
# second encoder on the same output. The next start offers to resume, and the
# resumed run brings the broken output to a complete one. With a second
# window of the folder watching the run, the run ends with its program too,
# and that window offers the resume itself.
source "$(dirname "$0")/lib.sh"
e2e_begin crash

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
make_clip "$samples/pattern 320x240 180s.avi" 180 320x240
inputs="$work/in put"
mkdir -p "$inputs"
long="$inputs/long.avi"
last="$inputs/last.avi"
cp "$samples/pattern 320x240 180s.avi" "$long"
cp "$samples/pattern 320x240 20s.avi" "$last"
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }

# The host encoders of this test's runs (they name this test's folder).
encoders() { ps -eo pid=,args= | grep -F "/usr/bin/mencoder" | grep -F "$work/" | grep -v -F grep || true; }
# Every process of this test's runs: interpreters, console hosts, bridges, encoders.
run_processes() { ps -eo pid=,args= | grep -F -e "$work" -e "$(win_path "$work")" | grep -E "mencoder|cmd|conhost" | grep -v -F grep || true; }

# No output is ever written by two encoders at once.
one_encoder_per_output() {
  local outputs
  outputs=$(encoders | grep -o -- "-o .*\.avi" | sort || true)
  [[ -z $(uniq -d <<<"$outputs") ]] || fail "two encoders write one output: $(encoders)"
}

# Waits until `input` converts and its output has begun, then kills the
# program's own process, and nothing else.
converting() { [[ -s $(output_of "$1") && -n $(encoders) ]]; }
no_run_processes() { [[ -z $(run_processes) ]]; }
crash_while() {  # input
  wait_for 60 "$1 to convert" converting "$1" || true
  [[ -s $(output_of "$1") ]] || fail "$1 never began converting"
  kill -9 "$program_pid"
  local killed_at=$EPOCHREALTIME
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  # The run's job ends with the program's last handle of it: at once, not
  # when its encoder has finished (the long file takes about 10 s).
  wait_for 5 "the run's processes to end" no_run_processes || fail "the run went on after its program died: $(run_processes)"
  [[ ! -e $(output_of "$last") ]] || fail "the run went on to the next file after its program died"
  echo "ok: the run ended with its program within $(milliseconds_since "$killed_at") ms, $(stat -c %s "$(output_of "$1")") bytes of $(basename "$1")'s output written"
}

# The driver in the given main window, or in the one shown when none is given.
drive_in() {  # window or "", driver arguments
  local window=$1
  shift
  if [[ -n $window ]]; then in_window "$window" "$@"; else drive "$@"; fi
}

resume_and_finish() {  # window or "" for the main window, log name
  local window=$1
  drive_in "$window" answer 30 "$IDYES" >"$work/question" || fail "no question about the interrupted run"
  grep -qF "上次转换停在第 1 个文件（共 2 个）" "$work/question" || fail "asked: $(cat "$work/question")"
  # Looked at while the resumed run converts, beside the watch of its end.
  # A look every fifth of a second until the run has ended, and one after:
  # the check is on what runs meanwhile.
  local ended="$work/$2.ended"
  (until [[ -e $ended ]]; do one_encoder_per_output; sleep 0.2; done; one_encoder_per_output) 2>"$work/$2.encoders" &
  local looks=$!
  own_pids+=("$looks")
  drive_in "$window" watch "$(win_path "$work/$2.log")" 300 >/dev/null || fail "the resumed run did not end"
  touch "$ended"
  wait "$looks" || fail "$(cat "$work/$2.encoders")"
  drive_in "$window" message 30 >"$work/$2.summary" || fail "no summary after the resumed run"
  grep -q "2 个已转换，0 个失败，0 个已跳过" "$work/$2.summary" || fail "summary: $(cat "$work/$2.summary")"
  for f in "$long" "$last"; do
    check_default_output "$(output_of "$f")" "$f"
    # The picture itself lasts the source's length, not only the header's count.
    local frames
    frames=$(ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets -of csv=p=0 "$(output_of "$f")")
    local want=$(( $(media "General;%Duration%" "$f") * 18 / 1000 ))
    ((frames > want - 18 && frames < want + 18)) || fail "$(output_of "$f") holds $frames frames, not about $want"
  done
}

# --- alone: the next start offers the resume
make_program_folder "$work/Vexi Program"
# One file at a time: the test asks whether the run went on to its next file.
set_ini_key "$settings" iNormFilesAtOnce 0
start_program
add_file "$long"
add_file "$last"
drive click "$IDC_START" >/dev/null
crash_while "$long"
start_program keep
resume_and_finish "" alone
echo "ok: the crashed program's run was resumed at the next start, one encoder per output, complete outputs"
close_program

# --- watched: the other window's look does not keep the run going; it offers the resume
rm -f "$(output_of "$long")" "$(output_of "$last")"
start_program
add_file "$long"
add_file "$last"
drive click "$IDC_START" >/dev/null
start_copy
in_window "$copy_window" wait 10 is 0 enabled "$IDC_START" >/dev/null || fail "the second window does not show the run"
crash_while "$long"
resume_and_finish "$copy_window" watched
echo "ok: the window watching the run saw it end with its program and resumed it"
in_window "$copy_window" click "$IDC_CLOSE" >/dev/null
wait_gone "$copy_pid" 30 || fail "the second window's program did not end"
