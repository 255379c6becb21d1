#!/usr/bin/env bash
# A power cut in the middle of a batch: with two files done, the program and
# every process of its run end at once, from outside. The next start asks
# once whether to convert the remaining files; Yes brings back the run's list
# with its results, removes the broken output of the file that was being
# converted, and converts the rest to complete outputs into the interrupted
# run's output folder (while the box shows another), while the two complete
# ones stay byte for byte. Cut off once more and answered No, the broken
# output is removed and the complete ones stay; the next Start lists a
# complete output to skip, and converts the file whose output went.
source "$(dirname "$0")/lib.sh"
e2e_begin power_cut

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
make_clip "$samples/pattern 320x240 180s.avi" 180 320x240
inputs="$work/in put"
mkdir -p "$inputs"
first="$inputs/first.avi"
second="$inputs/second.avi"
long="$inputs/long.avi"
last="$inputs/last.avi"
cp "$samples/pattern 320x240 20s.avi" "$first"
cp "$samples/pattern 320x240 20s.avi" "$second"
cp "$samples/pattern 320x240 180s.avi" "$long"
cp "$samples/pattern 320x240 20s.avi" "$last"
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }
cell() { drive cell "$1" 6; }

# Waits until `input` is being converted and its output has begun, then ends
# the program and its run's processes at once with SIGKILL.
cut_power_while() {  # input
  drive wait 60 is "$(win_path "$1")" text "$IDC_FILEINFO" >/dev/null || true
  wait_for 60 "the output of $1" test -s "$(output_of "$1")" || true
  [[ -s $(output_of "$1") ]] || fail "$1 never began converting"
  local pids
  mapfile -t pids < <(run_group_processes)
  ps -o args= -p "$(IFS=,; echo "${pids[*]}")" | grep -q "cmd.exe" || fail "the run's interpreter was not found: ${pids[*]}"
  cut_power
  echo "cut: $cut_count processes ended while $(basename "$1") converted, $(stat -c %s "$(output_of "$1")") bytes of its output written"
}

make_program_folder "$work/Vexi Program"
# One file at a time: the cut comes in the middle of one file, the others not begun.
set_ini_key "$settings" iNormFilesAtOnce 0
start_program
for f in "$first" "$second" "$long" "$last"; do add_file "$f"; done
drive click "$IDC_START" >/dev/null
cut_power_while "$long"
sums=$(md5sum "$(output_of "$first")" "$(output_of "$second")")
[[ ! -e $(output_of "$last") ]] || fail "the last file had begun too"

# --- Yes: the rest converts, with one answer; the kept list comes back first, the run's list takes its place
# The box shows another folder at this start (as a Close after the cut would have left it).
other_dir="$work/other out"
mkdir -p "$other_dir"
printf '[ZANTOVEXIPLAYER]\r\nVEXIVIDEOVER=1.0\r\nsMainOutPath=%s\r\n' "$(win_path "$other_dir")" >>"$WINEPREFIX/drive_c/windows/win.ini"
start_program keep
[[ $(drive text "$IDC_OUTPATH") == "$(win_path "$other_dir")" ]] || fail "the box shows $(drive text "$IDC_OUTPATH")"
drive answer 30 "$IDYES" >"$work/question" || fail "no question about the interrupted run"
grep -qF "上次转换停在第 3 个文件（共 4 个）。要转换剩下的文件吗？" "$work/question" || fail "asked: $(cat "$work/question")"
[[ $(drive count) == 4 ]] || fail "the list holds $(drive count) rows, not the run's 4"
[[ $(cell 0) == 已转换 && $(cell 1) == 已转换 ]] || fail "the ended rows show \"$(cell 0)\" and \"$(cell 1)\""
drive watch "$(win_path "$work/resumed.log")" 300 >/dev/null || fail "the resumed run did not end"
read_message "$work/resumed.summary" || fail "no summary after the resumed run"
grep -q "4 个已转换，0 个失败，0 个已跳过" "$work/resumed.summary" || fail "summary: $(cat "$work/resumed.summary")"
for row in 0 1 2 3; do [[ $(cell $row) == 已转换 ]] || fail "row $row shows \"$(cell $row)\""; done
check_default_output "$(output_of "$long")" "$long"
check_default_output "$(output_of "$last")" "$last"
[[ $(md5sum "$(output_of "$first")" "$(output_of "$second")") == "$sums" ]] || fail "a complete output was touched"
[[ -z $(ls -A "$other_dir") ]] || fail "the resumed run wrote into the box's folder: $(ls "$other_dir")"
echo "ok: the rest went into the interrupted run's output folder, not the box's"
script="$program_dir/VexiConvert.bat"
grep -q "^REM Row 1 ended in the interrupted run." "$script" && grep -q "^REM Row 2 ended in the interrupted run." "$script" ||
  fail "the resumed script: $(cat "$script")"
iconv -f GBK -t UTF-8 "$program_dir/VexiConvert.log" | tr -d '\r' | grep -qxF "    Removed the incomplete output $(win_path "$(output_of "$long")")" ||
  fail "the log does not say that the broken output was removed"
echo "ok: one answer converted the rest; the two complete outputs are byte for byte as they were"
close_program
start_program keep
[[ $(drive count) == 4 && $(drive cell 3 0) == last.avi ]] || fail "the resumed list was not kept: $(drive count) rows"
for row in 0 1 2 3; do [[ $(cell $row) == 已转换 ]] || fail "kept row $row shows \"$(cell $row)\""; done
echo "ok: the resumed run's list, with its results, is the list kept for the next start"

# --- No: the broken output is removed, the complete one stays
rm "$(output_of "$long")" "$(output_of "$last")"
drive set-text "$IDC_OUTPATH" "$(win_path "$output_dir")" >/dev/null
drive click "$IDC_CLEAR" >/dev/null
add_file "$last"
add_file "$long"
drive click "$IDC_START" >/dev/null
cut_power_while "$long"
start_program keep
drive answer 30 "$IDNO" >/dev/null || fail "no question about the interrupted run"
wait_for 5 "the broken output to go" test ! -e "$(output_of "$long")" || fail "No left the broken output"
[[ -s $(output_of "$last") ]] || fail "No removed the complete output"
# The cut left the box as the last Close saved it.
drive set-text "$IDC_OUTPATH" "$(win_path "$output_dir")" >/dev/null
[[ $(drive count) == 2 && $(drive cell 1 0) == long.avi && -z $(cell 0) ]] ||
  fail "after No the list is not the one kept at the cut: $(drive count) rows"
drive click "$IDC_CLEAR" >/dev/null
add_file "$last"
add_file "$long"
drive click "$IDC_START" >/dev/null
drive existing 30 "$IDC_SKIP_EXISTING" >"$work/listed" || fail "no question about the existing outputs"
complete=$(sed '/^incomplete:$/,$d' "$work/listed")
grep -qF "$(win_path "$(output_of "$last")")" <<<"$complete" && ! grep -qF "$(win_path "$(output_of "$long")")" "$work/listed" ||
  fail "the question lists: $(cat "$work/listed")"
drive watch "$(win_path "$work/after-no.log")" 300 >/dev/null || fail "the run after No did not end"
read_message "$work/after-no.summary" || fail "no summary after the run"
grep -q "1 个已转换，0 个失败，1 个已跳过" "$work/after-no.summary" || fail "summary: $(cat "$work/after-no.summary")"
[[ $(cell 0) == 已跳过 && $(cell 1) == 已转换 ]] || fail "the rows show \"$(cell 0)\" and \"$(cell 1)\""
check_default_output "$(output_of "$long")" "$long"
echo "ok: after No the broken output was gone and the complete one stayed; the next run skipped that one and converted the other"
close_program
