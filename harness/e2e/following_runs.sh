#!/usr/bin/env bash
# Files added during a run: while a run of two files goes (held by Pause, so
# that the additions surely come during it), one file comes by Add, one by a
# drop and one on the command line. Add and Add folder stay on, Delete and
# Clear off; the three rows wait at the end of the list. The run that follows
# converts them: all five outputs are right, the caption counts the batch as
# one (x/5), one summary counts five, and the countdown and the sound come
# once, at the very end. Then a power cut during a following run: the next
# start asks once, and Yes converts the waiting row it was cut in. And after
# "Stop after the current file" no run follows: the waiting row is not
# converted, and the summary says so. The
# program is the test build whose shutdown steps are recorded, never taken.
source "$(dirname "$0")/lib.sh"
e2e_begin following_runs

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
make_clip "$samples/pattern 176x144 5s.avi" 5 176x144
# Three minutes: still converting when the power is cut or "Stop after the
# current file" is pressed, a moment after its output or status shows, even on
# a fast machine; both runs convert it whole.
make_long_clip "$samples/long 320x240 180s.avi" 180
inputs="$work/in put"
mkdir -p "$inputs"
for name in first second; do cp "$samples/pattern 320x240 20s.avi" "$inputs/$name.avi"; done
for name in "by add" "by drop" "by command line"; do cp "$samples/pattern 176x144 5s.avi" "$inputs/$name.avi"; done
cp "$samples/long 320x240 180s.avi" "$inputs/long.avi"
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }
cell() { drive cell "$1" 6; }
wait_rows() {  # count
  drive wait 30 is "$1" count >/dev/null || fail "the list has $(drive count) rows, not $1"
}
# Presses Start and watches the run in the background (the watch ends once Start is on again).
start_watched() {  # log
  "$wine" "$driver_exe" watch "$(win_path "$1.936")" 600 "$IDC_START" >/dev/null 2>&1 </dev/null &
  watch_pid=$!
  own_pids+=("$watch_pid")
}
# A fresh start of a two-file run, paused while a third file is added, then going on.
run_two_and_add_one() {  # first second added
  rm -f "$output_dir"/*.avi
  start_program
  add_file "$1"
  add_file "$2"
  drive click "$IDC_START" >/dev/null
  wait_enabled "$IDC_PAUSE"
  drive click "$IDC_PAUSE" >/dev/null
  add_file "$3"
  wait_rows 3
  [[ $(cell 2) == 等待中 ]] || fail "the added row shows \"$(cell 2)\""
  drive click "$IDC_PAUSE" >/dev/null
}
give_on_command_line() {  # path
  (cd "$program_dir" && exec "$wine" ./VexiVideo.exe "$(win_path "$1")" >>"$work/program.log" 2>&1 </dev/null) &
  local sender=$!
  own_pids+=("$sender")
  wait_gone "$sender" 60 || fail "the copy started with $1 did not end"
}

make_program_folder "$work/Vexi Program" "$win64/tests/VexiVideoShutdownProbe.exe"
set_ini_key "$settings" iNormShutDown 1
# One file at a time: what "Stop after the current file" leaves depends on it.
set_ini_key "$settings" iNormFilesAtOnce 0
steps="$program_dir/shutdown-steps.log"
start_program
add_file "$inputs/first.avi"
add_file "$inputs/second.avi"

# --- three files added during a two-file run
start_watched "$work/batch.log"
wait_enabled "$IDC_PAUSE"
drive click "$IDC_PAUSE" >/dev/null
[[ $(drive enabled "$IDC_ADD") == 1 && $(drive enabled "$IDC_ADD_FOLDER") == 1 ]] || fail "Add or Add folder is off during the run"
[[ $(drive enabled "$IDC_DELETE") == 0 && $(drive enabled "$IDC_CLEAR") == 0 && $(drive enabled "$IDC_START") == 0 ]] ||
  fail "Delete, Clear or Start is on during the run"
add_file "$inputs/by add.avi"
drive drop "$(win_path "$inputs/by drop.avi")" >/dev/null || fail "could not drop a file"
give_on_command_line "$inputs/by command line.avi"
wait_rows 5
[[ $(drive cell 2 0) == "by add.avi" && $(drive cell 3 0) == "by drop.avi" && $(drive cell 4 0) == "by command line.avi" ]] ||
  fail "the added rows are $(drive cell 2 0), $(drive cell 3 0), $(drive cell 4 0)"
for row in 2 3 4; do [[ $(cell $row) == 等待中 ]] || fail "added row $row shows \"$(cell $row)\""; done
[[ $(drive cell 4 3) == "MPEG-4 Visual" ]] || fail "the row given on the command line was not probed"
[[ -z $(drive message-text) ]] || fail "an addition during the run was refused: $(drive message-text)"
echo "ok: Add, a drop and the command line each added a waiting row during the run; Delete, Clear and Start stayed off"
drive click "$IDC_PAUSE" >/dev/null
wait "$watch_pid" || fail "the batch did not end within 600 s"
iconv -f GBK -t UTF-8 "$work/batch.log.936" >"$work/batch.log"

countdown_within 10 >/dev/null || fail "no countdown after the batch"
countdown_cancel >/dev/null
read_message "$work/summary" || fail "no summary after the countdown"
grep -q "5 个已转换，0 个失败，0 个已跳过" "$work/summary" || fail "summary: $(cat "$work/summary")"
! second=$(message_within 2) || fail "a second summary: $second"
[[ $(tr -d '\r' <"$steps") == "notification sound" ]] || fail "end-of-run steps: $(tr -d '\r' <"$steps")"
for row in 0 1 2 3 4; do [[ $(cell $row) == 已转换 ]] || fail "row $row shows \"$(cell $row)\""; done
for name in first second "by add" "by drop" "by command line"; do
  check_default_output "$(output_of "$inputs/$name.avi")" "$inputs/$name.avi"
done
captions=$(grep '^caption' "$work/batch.log" | grep -o ' - [0-9]*/[0-9]* - ' | sort -u | paste -sd ' ')
grep -q '/5 - ' <<<"$captions" && ! grep -qE '/(1|3|4) - ' <<<"$captions" || fail "the caption counted: $captions"
grep -q "^REM Row 1 ended in an earlier run of this batch." "$program_dir/VexiConvert.bat" ||
  fail "the following run's script: $(cat "$program_dir/VexiConvert.bat")"
echo "ok: one batch of five: all converted, captions $captions, one summary, the countdown and the sound once at the end"
close_program

# --- a power cut during the following run
set_ini_key "$settings" iNormShutDown 0
run_two_and_add_one "$inputs/first.avi" "$inputs/second.avi" "$inputs/long.avi"
drive wait 60 is "$(win_path "$inputs/long.avi")" text "$IDC_FILEINFO" >/dev/null || true
wait_for 60 "the output of long.avi" test -s "$(output_of "$inputs/long.avi")" || true
[[ -s $(output_of "$inputs/long.avi") ]] || fail "the waiting row never began converting"
cut_power
sums=$(md5sum "$(output_of "$inputs/first.avi")" "$(output_of "$inputs/second.avi")")
start_program keep
drive answer 30 "$IDYES" >"$work/question" || fail "no question about the interrupted run"
grep -qF "上次转换停在第 3 个文件（共 3 个）。要转换剩下的文件吗？" "$work/question" || fail "asked: $(cat "$work/question")"
[[ $(drive count) == 3 && $(drive cell 2 0) == long.avi ]] || fail "the list holds $(drive count) rows, not the batch's 3"
drive watch "$(win_path "$work/resumed.log")" 300 >/dev/null || fail "the resumed run did not end"
read_message "$work/resumed.summary" || fail "no summary after the resumed run"
grep -q "3 个已转换，0 个失败，0 个已跳过" "$work/resumed.summary" || fail "summary: $(cat "$work/resumed.summary")"
check_default_output "$(output_of "$inputs/long.avi")" "$inputs/long.avi"
[[ $(md5sum "$(output_of "$inputs/first.avi")" "$(output_of "$inputs/second.avi")") == "$sums" ]] || fail "a complete output was touched"
echo "ok: cut off in the following run, the next start resumed it with its waiting row"
close_program

# --- "Stop after the current file": nothing follows
run_two_and_add_one "$inputs/long.avi" "$inputs/second.avi" "$inputs/by add.avi"
drive wait 30 starts Pos: text "$IDC_ENCODEINFO" >/dev/null || true
drive click "$IDC_STOP_AFTER_FILE" >/dev/null
read_message "$work/stopped.summary" 300 || fail "no summary after the run stopped after its file"
grep -q "1 个已转换，0 个失败，0 个已跳过" "$work/stopped.summary" && grep -q "2 个未转换" "$work/stopped.summary" ||
  fail "summary: $(cat "$work/stopped.summary")"
[[ $(cell 0) == 已转换 && $(cell 1) == 未转换 && $(cell 2) == 未转换 ]] || fail "the rows show $(cell 0), $(cell 1), $(cell 2)"
[[ ! -e $(output_of "$inputs/by add.avi") ]] || fail "the waiting row was converted after Stop after the current file"
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "Start is off after the batch"
echo "ok: after \"Stop after the current file\" the waiting row was not converted, and the summary counts it"
close_program
