#!/usr/bin/env bash
# A batch the user can follow and trust. Three clips, the middle one damaged so
# that the encoder fails: the caption shows the batch's progress rising and
# comes back at the end, the damaged row shows failed and the others
# converted, the summary names the failed file and where the log is, and the
# log holds the encoder's output for it with each file's exit code. Start
# again asks about the outputs that exist: Cancel runs nothing, skipping them
# runs only the damaged row. Start without the encoder says where it must be.
# Then, with the shutdown countdown set: Stop after the current file converts
# exactly the current file, and the run ends as any run does, countdown included.
source "$(dirname "$0")/lib.sh"
e2e_begin progress

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
# Three minutes: each clip converts for a few seconds even on a fast machine, so
# the caption shows the progress more than once and Stop after the current
# file is pressed while the first file still converts.
make_clip "$samples/pattern 320x240 180s.avi" 180 320x240
inputs="$work/in put"
mkdir -p "$inputs"
first="$inputs/first.avi"
damaged="$inputs/damaged.avi"
last="$inputs/last.avi"
cp "$samples/pattern 320x240 180s.avi" "$first"
cp "$samples/pattern 320x240 180s.avi" "$last"
# Not a video at all: the encoder finds no demuxer for it and ends with an error.
{ printf 'RIFF'; head -c 300000 /dev/zero | tr '\0' 'x'; } >"$damaged"

make_program_folder "$work/Vexi Program"
# One file at a time: the files after the current one must wait.
set_ini_key "$settings" iNormFilesAtOnce 0
start_program
for f in "$first" "$damaged" "$last"; do add_file "$f"; done
title=$(drive caption)
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }

cell() { drive cell "$1" 6; }
expect_results() {  # the result column, row by row (a failed row's reason behind "：" left aside)
  local row=0 want
  for want in "$@"; do
    [[ $(cell $row | sed 's/：.*//') == "$want" ]] || fail "row $row shows \"$(cell $row)\", not \"$want\""
    row=$((row + 1))
  done
}

# --- the batch with a damaged file
run_and_watch "$IDC_START" "$work/watch.log" 300
mapfile -t percents < <(grep -oP "^caption\t\Q$title\E - [0-9]+/3 - \K[0-9]+(?=%)" "$work/watch.log")
((${#percents[@]} >= 2)) || fail "the caption showed no rising progress: $(grep '^caption' "$work/watch.log")"
for ((i = 1; i < ${#percents[@]}; i++)); do
  ((percents[i] >= percents[i - 1])) || fail "the progress went back: ${percents[*]}"
done
((percents[-1] > percents[0])) || fail "the progress never rose: ${percents[*]}"
[[ $(drive caption) == "$title" ]] || fail "the caption stayed \"$(drive caption)\" after the run"
echo "ok: the caption rose through ${percents[*]} % and came back to \"$title\""
grep '^caption' "$work/watch.log" | sed 's/^caption\t/  /'

expect_results 已转换 失败 已转换
check_default_output "$(output_of "$first")" "$first"
check_default_output "$(output_of "$last")" "$last"
[[ ! -s $(output_of "$damaged") ]] || fail "the damaged clip has an output"
summary=$(cat "$work/watch.log.summary")
log="$program_dir/VexiConvert.log"
grep -q "2 个已转换，1 个失败，0 个已跳过" <<<"$summary" || fail "summary: $summary"
grep -qF "失败：damaged.avi（" <<<"$summary" || fail "the summary does not name the failed file with its reason: $summary"
grep -qF "运行日志：$(win_path "$log")" <<<"$summary" || fail "the summary does not say where the log is: $summary"
echo "ok: results converted, failed, converted; the summary says:"
sed 's/^/  /' <<<"$summary"

iconv -f GBK -t UTF-8 "$log" | tr -d '\r' >"$work/log.txt"
section() {  # the log's section of file n
  awk -v n="$1" '/^=== File /{on = ($3 == n)} /^Run (ended|stopped)/{on = 0} on' "$work/log.txt"
}
section 2 | grep -qF "$(win_path "$damaged")" || fail "the log has no section for the damaged file"
section 2 | grep -q "Cannot open demuxer" || fail "the log holds no encoder output for the damaged file: $(section 2)"
section 2 | grep -q "^Ended .*, exit code [1-9]" || fail "the damaged file's exit code: $(section 2 | tail -1)"
for n in 1 3; do
  section $n | grep -q "^Pos:" || fail "the log of file $n holds no status line"
  section $n | grep -q "^Ended .*, exit code 0$" || fail "file $n's exit code: $(section $n | tail -1)"
done
grep -q "^  failed        $(win_path "$damaged" | sed 's/[][\\.*^$]/\\&/g')" "$work/log.txt" || fail "the log's results"
echo "ok: the log holds the damaged file's encoder output and each file's exit code:"
section 2 | sed 's/^/  /'

# --- outputs that exist: Cancel runs nothing, skipping runs only the damaged row
stamps() { stat -c %Y "$(output_of "$first")" "$(output_of "$last")"; }
before=$(stamps)
drive click "$IDC_START" >/dev/null
drive existing 30 "$IDCANCEL" >"$work/listed" || fail "no question about the existing outputs"
grep -qF "$(win_path "$(output_of "$first")")" "$work/listed" && grep -qF "$(win_path "$(output_of "$last")")" "$work/listed" ||
  fail "the question lists: $(cat "$work/listed")"
! shows_within 1 is 0 enabled "$IDC_START" || fail "Cancel started a run"
[[ $(drive enabled "$IDC_START") == 1 && $(drive caption) == "$title" ]] || fail "Cancel started a run"
drive click "$IDC_START" >/dev/null
drive existing 30 "$IDC_SKIP_EXISTING" >/dev/null || fail "no question about the existing outputs"
drive watch "$(win_path "$work/skip.log")" 120 >/dev/null || fail "the run after skipping did not end"
read_message "$work/skip.summary" || fail "no summary after skipping"
grep -q "0 个已转换，1 个失败，2 个已跳过" "$work/skip.summary" || fail "summary: $(cat "$work/skip.summary")"
expect_results 已跳过 失败 已跳过
[[ $(stamps) == "$before" ]] || fail "a skipped output was written again"
script="$program_dir/VexiConvert.bat"
grep -q "^REM Row 1 skipped: its output file exists and is kept." "$script" &&
  grep -q "^REM Row 3 skipped: its output file exists and is kept." "$script" &&
  [[ $(grep -c "mencoder.exe" "$script") == 1 ]] || fail "the script: $(cat "$script")"
echo "ok: Cancel ran nothing; skipping kept both outputs, REM lines in the script, results skipped, failed, skipped"

# --- no encoder
rm "$program_dir/mencoder.exe"
drive click "$IDC_START" >/dev/null
read_message "$work/no-encoder" 20 || fail "Start without the encoder showed no message"
grep -qF "mencoder.exe" "$work/no-encoder" && grep -qF "$(win_path "$program_dir")" "$work/no-encoder" ||
  fail "the message does not say where mencoder.exe must be: $(cat "$work/no-encoder")"
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "Start without the encoder left the controls off"
echo "ok: Start without the encoder says: $(cat "$work/no-encoder")"
close_program

# --- Stop after the current file, with the countdown set
long="$inputs/long.avi"
second="$inputs/second.avi"
third="$inputs/third.avi"
cp "$samples/pattern 320x240 180s.avi" "$long"
cp "$samples/pattern 320x240 20s.avi" "$second"
cp "$samples/pattern 320x240 20s.avi" "$third"
make_program_folder "$work/Vexi Program B" "$win64/tests/VexiVideoShutdownProbe.exe"
set_ini_key "$settings" iNormFilesAtOnce 0
set_ini_key "$settings" iNormShutDown 1
start_program
for f in "$long" "$second" "$third"; do add_file "$f"; done
[[ $(drive enabled "$IDC_STOP_AFTER_FILE") == 0 ]] || fail "Stop after the current file is on before a run"
drive click "$IDC_START" >/dev/null
drive wait 30 is "$(win_path "$long")" text "$IDC_FILEINFO" >/dev/null || true
drive wait 30 starts Pos: text "$IDC_ENCODEINFO" >/dev/null || true
[[ $(drive text "$IDC_ENCODEINFO") == Pos:* ]] || fail "the first file never ran"
# The box as the window shows it once it has handled the click (a busy machine takes its time).
box_becomes() {  # checked
  drive wait 10 is "$1" checked "$IDC_STOP_AFTER_FILE" >/dev/null &&
    drive wait 10 is 1 enabled "$IDC_STOP_AFTER_FILE" >/dev/null &&
    [[ $(drive checked "$IDC_STOP_AFTER_FILE") == "$1" ]]
}
drive click "$IDC_STOP_AFTER_FILE" >/dev/null
# Taken back and asked again while the file converts: the box stays to be unticked.
box_becomes 1 || fail "Stop after the current file cannot be taken back"
drive click "$IDC_STOP_AFTER_FILE" >/dev/null
box_becomes 0 || fail "Stop after the current file could not be unticked"
drive click "$IDC_STOP_AFTER_FILE" >/dev/null
box_becomes 1 || fail "Stop after the current file could not be ticked again"
countdown_within 120 >/dev/null || true
[[ -n $(countdown_text) ]] || fail "no countdown after the run that stopped after its current file"
check_default_output "$(output_of "$long")" "$long"
[[ ! -e $(output_of "$second") && ! -e $(output_of "$third") ]] || fail "a file after the current one was converted"
countdown_cancel >/dev/null
read_message "$work/after.summary" || fail "no summary after the countdown"
grep -q "1 个已转换，0 个失败，0 个已跳过" "$work/after.summary" && grep -q "2 个未转换" "$work/after.summary" ||
  fail "summary: $(cat "$work/after.summary")"
expect_results 已转换 未转换 未转换
# The run was not stopped: the sound played, and nothing else was done after Cancel.
[[ $(tr -d '\r' <"$program_dir/shutdown-steps.log") == "notification sound" ]] ||
  fail "steps after Cancel: $(cat "$program_dir/shutdown-steps.log")"
echo "ok: Stop after the current file converted exactly the current one; the countdown came; the summary says:"
sed 's/^/  /' "$work/after.summary"
close_program
