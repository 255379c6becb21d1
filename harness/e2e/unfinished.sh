#!/usr/bin/env bash
# No broken file under a final name. Stop in the middle of a file removes
# what the run wrote of its output (the log says so), and a second Start
# converts the file again instead of skipping it. A damaged clip whose output
# comes out short is failed and its output removed. An encoder that writes
# part of its output and then fails (ended by a file size limit, as a disk
# that fills up would end it) leaves its row failed, named in the summary, with its
# exit code in the log and its output gone: with the media library, and
# without it, where no duration tells that the output is short.
source "$(dirname "$0")/lib.sh"
e2e_begin unfinished

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
make_clip "$samples/pattern 320x240 60s.avi" 60 320x240
make_clip "$samples/pattern 320x240 180s.avi" 180 320x240
inputs="$work/in put"
mkdir -p "$inputs"
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }
removed_line() { echo "    Removed the incomplete output $(win_path "$(output_of "$1")")"; }

# --- Stop in the middle of a file
long="$inputs/long clip.avi"
cp "$samples/pattern 320x240 180s.avi" "$long"
make_program_folder "$work/Vexi Program"
start_program
add_file "$long"
drive click "$IDC_START" >/dev/null
drive wait 30 starts Pos: text "$IDC_ENCODEINFO" >/dev/null || true
wait_for 30 "the output of $long" test -s "$(output_of "$long")" || true
[[ -s $(output_of "$long") ]] || fail "the encoder never began its output"
drive click "$IDC_STOP" >/dev/null
drive wait 10 is 1 enabled "$IDC_START" >/dev/null || true
[[ ! -e $(output_of "$long") ]] || fail "Stop left $(stat -c %s "$(output_of "$long")") bytes under the final name"
log_text | grep -qxF "$(removed_line "$long")" || fail "the log does not say that the output was removed: $(log_text | tail -5)"
[[ $(drive cell 0 6) == 未转换 ]] || fail "the stopped row shows \"$(drive cell 0 6)\""
echo "ok: Stop in the middle left no output, and the log says so"
# Nothing is there, so nothing is asked and nothing skipped: Start converts the file.
run_and_watch "$IDC_START" "$work/again.log" 300
grep -q "1 个已转换，0 个失败，0 个已跳过" "$work/again.log.summary" || fail "summary: $(cat "$work/again.log.summary")"
[[ $(drive cell 0 6) == 已转换 ]] || fail "the row shows \"$(drive cell 0 6)\" after the second Start"
check_default_output "$(output_of "$long")" "$long"
echo "ok: the second Start converted the file, not skipped it"

# --- A damaged clip: its head promises 20 s, its second half is missing
damaged="$inputs/damaged.avi"
whole=$(stat -c %s "$samples/pattern 320x240 20s.avi")
head -c $((whole / 2)) "$samples/pattern 320x240 20s.avi" >"$damaged"
drive click "$IDC_CLEAR" >/dev/null
add_file "$damaged"
run_and_watch "$IDC_START" "$work/damaged.log" 300
grep -q "0 个已转换，1 个失败" "$work/damaged.log.summary" || fail "summary: $(cat "$work/damaged.log.summary")"
[[ $(drive cell 0 6) == 失败：* ]] || fail "the damaged row shows \"$(drive cell 0 6)\""
[[ ! -e $(output_of "$damaged") ]] || fail "the damaged clip's short output stayed"
log_text | grep -qxF "$(removed_line "$damaged")" || fail "the log does not say that the output was removed"
echo "ok: the damaged clip failed and its short output is gone"
close_program

# --- An encoder that writes part of its output and then fails
cut="$inputs/cut off.avi"
cp "$samples/pattern 320x240 60s.avi" "$cut"
for library in with without; do
  make_program_folder "$work/Vexi Program $library"
  [[ $library == without ]] && rm "$program_dir/MediaInfo.dll"
  # The encoder may write 512 KB of a file; the output needs more.
  VEXI_ENCODER_FILE_LIMIT=524288 start_program
  add_file "$cut"
  [[ $library == with && -n $(drive cell 0 5) || $library == without && -z $(drive cell 0 5) ]] ||
    fail "$library the media library the duration cell shows \"$(drive cell 0 5)\""
  run_and_watch "$IDC_START" "$work/cut-$library.log" 300
  summary=$(cat "$work/cut-$library.log.summary")
  grep -q "0 个已转换，1 个失败" <<<"$summary" && grep -qF "失败：cut off.avi（" <<<"$summary" ||
    fail "$library the media library, summary: $summary"
  [[ $(drive cell 0 6) == 失败：* ]] || fail "$library the media library the row shows \"$(drive cell 0 6)\""
  [[ ! -e $(output_of "$cut") ]] || fail "$library the media library the partial output stayed"
  log_text | grep -q "^Ended .*, exit code [1-9]" || fail "the log has no failing exit code: $(log_text | grep '^Ended')"
  log_text | grep -qxF "$(removed_line "$cut")" || fail "the log does not say that the output was removed"
  echo "ok: $library the media library: failed, named in the summary, exit code in the log, output gone"
  close_program
done
