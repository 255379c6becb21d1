#!/usr/bin/env bash
# An output folder too small for the batch: a tmpfs of 10 MiB mounted on the
# test's own output folder, with a filler file that leaves 8.1 MiB free, and
# three one-minute clips whose outputs the program estimates at 4.3 MiB each
# (they come out at about 1.9 MiB: the test pattern is easy to encode).
# - Start asks, saying how much is needed and how much is free; Cancel starts
#   nothing, Yes converts the row that fits (in list order) and leaves the
#   others out.
# - No starts them all: as the third file starts, its drive has less room than
#   it needs, and the run pauses; the caption and a message say that the disk
#   is full and which folder. With the filler removed, Resume converts the
#   rest, and every output is complete.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pause_checks.sh"
e2e_begin disk_space

make_clip "$samples/pattern 320x240 60s.avi" 60 320x240
inputs="$work/in put"
mkdir -p "$inputs"
for name in a b c; do cp "$samples/pattern 320x240 60s.avi" "$inputs/$name.avi"; done
output_of() { echo "$output_dir/[zt]$1.avi"; }

make_program_folder "$work/Vexi Program"
# One file at a time: the third starts once the first two are done, whatever the processors.
set_ini_key "$settings" iNormFilesAtOnce 0
# The card: a small drive of the test's own.
small_drive "$output_dir" 10m
filler="$output_dir/filler.bin"
head -c $((10485760 - 8500000)) /dev/zero >"$filler"
echo "card: $(df -B1 --output=avail "$output_dir" | tail -1) bytes free"

start_program
for name in a b c; do add_file "$inputs/$name.avi"; done

# --- Cancel: nothing starts
drive click "$IDC_START" >/dev/null
drive answer 30 "$IDCANCEL" >"$work/question" || fail "no question about the room at Start"
cat "$work/question"
grep -qF "输出文件放不下" "$work/question" && grep -qF "$(win_path "$output_dir")\\ 约需 12.9 MB，只剩 8.1 MB。" "$work/question" &&
  grep -qF "只转换放得下的 1 个文件" "$work/question" || fail "the question says: $(cat "$work/question")"
! shows_within 1 is 0 enabled "$IDC_START" || fail "Cancel started a run"
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "Cancel started a run"
[[ -z $(find "$output_dir" -name '*.avi') ]] || fail "Cancel left outputs: $(ls "$output_dir")"
echo "ok: the question at Start says what is needed and free; Cancel starts nothing"

# --- Yes: the row that fits, in list order
drive click "$IDC_START" >/dev/null
drive answer 30 "$IDYES" >/dev/null || fail "no question about the room at Start"
drive watch "$(win_path "$work/yes.log")" 300 >/dev/null || fail "the run of the rows that fit did not end"
read_message "$work/yes.summary" || fail "no summary after the run"
grep -q "1 个已转换，0 个失败，2 个已跳过" "$work/yes.summary" || fail "summary: $(cat "$work/yes.summary")"
check_default_output "$(output_of a)" "$inputs/a.avi"
[[ ! -e $(output_of b) && ! -e $(output_of c) ]] || fail "a row that does not fit was converted"
grep -q "^REM Row 2 left out: its output does not fit on the output drive." "$program_dir/VexiConvert.bat" &&
  grep -q "^REM Row 3 left out: its output does not fit on the output drive." "$program_dir/VexiConvert.bat" ||
  fail "the script: $(cat "$program_dir/VexiConvert.bat")"
echo "ok: Yes converted the row that fits and left the others out"
rm "$(output_of a)"

# --- No: all of them; the run pauses when the room runs short, and goes on after room is made
drive click "$IDC_START" >/dev/null
drive answer 30 "$IDNO" >/dev/null || fail "no question about the room at Start"
drive message 120 >"$work/full" || fail "no message when the disk ran short"
cat "$work/full"
grep -qF "保存路径 $(win_path "$output_dir")\\ 所在的磁盘快满了" "$work/full" || fail "the message says: $(cat "$work/full")"
[[ $(drive caption) == *"磁盘已满 $(win_path "$output_dir")\\"* ]] || fail "the caption says: $(drive caption)"
[[ $(drive text "$IDC_PAUSE") == 继续 ]] || fail "the Pause button says \"$(drive text "$IDC_PAUSE")\", not Resume"
[[ -s $(output_of a) && -s $(output_of b) ]] || fail "the first two were not done when the run paused"
# The bridge stops the host encoder once Wine holds its thread: a moment after the pause.
wait_for 5 "the host encoders to stop" all_stopped "$output_dir" || fail "a host encoder runs on: $(host_encoders "$output_dir")"
size=$(size "$(output_of c)")
# What is checked is that nothing grows for a while: no event shows it.
sleep 2
[[ $(size "$(output_of c)") == "$size" ]] || fail "the third output grew while the run was paused"
[[ $(drive enabled "$IDC_START") == 0 ]] || fail "the run ended instead of pausing"
echo "ok: the run paused with $size bytes of the third output written; the message and the caption say so"
rm "$filler"
drive watch "$(win_path "$work/no.log")" 300 "$IDC_PAUSE" >/dev/null || fail "the resumed run did not end"
read_message "$work/no.summary" || fail "no summary after the run"
grep -q "3 个已转换，0 个失败，0 个已跳过" "$work/no.summary" || fail "summary: $(cat "$work/no.summary")"
for name in a b c; do check_default_output "$(output_of $name)" "$inputs/$name.avi"; done
echo "ok: with room made, Resume converted the rest"
close_program
