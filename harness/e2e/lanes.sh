#!/usr/bin/env bash
# Several files at once. Five rows (four clips of 50 and 60 s, each converting for
# longer than the program waits between reads of its output, and a damaged
# file): one at a time, as ever, the file box shows one input at a time, in
# list order, no lane script is written and the log has no lanes. Two at
# once: Start writes the same VexiConvert.bat, then runs the rows in two lanes
# (longest first, each to the lane with the least so far), both converting at
# the same time; the outputs are right, each row shows its own result and the
# log keeps each lane's lines apart. Run command line still runs its script in
# one interpreter. Stop in the middle of two long files ends every process of
# both lanes, and nothing else: a process named mencoder.exe that the test
# started itself keeps running.
source "$(dirname "$0")/lib.sh"
e2e_begin lanes

make_clip "$samples/pattern 320x240 60s.avi" 60 320x240
make_clip "$samples/pattern 176x144 50s.avi" 50 176x144
inputs="$work/in put"
mkdir -p "$inputs"
one="$inputs/one 60s.avi"
two="$inputs/two 50s.avi"
three="$inputs/three 60s.avi"
four="$inputs/four 50s.avi"
damaged="$inputs/five damaged.avi"
cp "$samples/pattern 320x240 60s.avi" "$one"
cp "$samples/pattern 176x144 50s.avi" "$two"
cp "$samples/pattern 320x240 60s.avi" "$three"
cp "$samples/pattern 176x144 50s.avi" "$four"
# Not a video at all: the encoder finds no demuxer for it and ends with an error.
{ printf 'RIFF'; head -c 300000 /dev/zero | tr '\0' 'x'; } >"$damaged"
rows=("$one" "$two" "$three" "$four" "$damaged")
clips=("$one" "$two" "$three" "$four")

output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }
expect_results() {  # the result column, row by row (a failed row's reason behind "：" left aside)
  local row=0 want
  for want in "$@"; do
    [[ $(drive cell $row 6 | sed 's/：.*//') == "$want" ]] || fail "row $row shows \"$(drive cell $row 6)\", not \"$want\""
    row=$((row + 1))
  done
}
section_headings() { iconv -f GBK -t UTF-8 "$log" | tr -d '\r' | grep -E "^(=== File|--- Lane)" || true; }
lane_scripts() { ls "$program_dir" | grep -E '^VexiConvert\.lane[0-9]+\.bat$' || true; }

# Starts the program, lists the five rows and runs them; the watch log gets the boxes' texts.
run_rows() {  # watch log
  start_program
  for f in "${rows[@]}"; do add_file "$f"; done
  run_and_watch "$IDC_START" "$1" 300
  grep -q "4 个已转换，1 个失败，0 个已跳过" "$1.summary" || fail "summary: $(cat "$1.summary")"
  expect_results 已转换 已转换 已转换 已转换 失败
}

# --- one file at a time: today's run
make_program_folder "$work/Vexi Program"
script="$program_dir/VexiConvert.bat"
log="$program_dir/VexiConvert.log"
set_ini_key "$settings" iOtherEnableVexiPlayer 0
set_ini_key "$settings" iNormFilesAtOnce 0
run_rows "$work/one.log"
close_program
# A file done within one pause of the reader may go by unseen; what is seen comes in list order, alone.
mapfile -t shown < <(grep -oP "^$IDC_FILEINFO\t\K.*" "$work/one.log")
next=0
for text in "${shown[@]}"; do
  while ((next < ${#rows[@]})) && [[ $text != "$(win_path "${rows[next]}")" ]]; do next=$((next + 1)); done
  ((next < ${#rows[@]})) || fail "one at a time, the file box showed: $(printf '\n  %s' "${shown[@]}")"
  next=$((next + 1))
done
((${#shown[@]} >= 3)) || fail "one at a time, the file box showed only: $(printf '\n  %s' "${shown[@]}")"
[[ -z $(lane_scripts) ]] || fail "one at a time wrote lane scripts: $(lane_scripts)"
section_headings | grep -qE "\(lane [0-9]+\)|^--- Lane" && fail "one at a time, the log has lanes: $(section_headings)"
for n in 1 2 3 4 5; do section_headings | grep -q "^=== File $n of 5: " || fail "the log's sections: $(section_headings)"; done
cp "$script" "$work/one-at-a-time.bat"
echo "ok: one at a time: one input after another in list order, no lane script, no lane in the log"

# --- two at once
rm -f "$output_dir"/*.avi
set_ini_key "$settings" iNormFilesAtOnce 1
run_rows "$work/two.log"
cmp -s "$script" "$work/one-at-a-time.bat" || fail "VexiConvert.bat differs from the one written for one at a time"
[[ $(lane_scripts | tr '\n' ' ') == "VexiConvert.lane1.bat VexiConvert.lane2.bat " ]] || fail "lane scripts: $(lane_scripts)"
# Lengths 60, 50, 60, 50 and the damaged file's unknown one, which weighs their average (55 s).
lane_rows() { grep -o 'in put\\[^"]*' "$program_dir/VexiConvert.lane$1.bat" | sed 's/.*\\//' | tr '\n' ','; }
[[ $(lane_rows 1) == "one 60s.avi,five damaged.avi," && $(lane_rows 2) == "three 60s.avi,two 50s.avi,four 50s.avi," ]] ||
  fail "lane 1 has $(lane_rows 1), lane 2 has $(lane_rows 2)"
for n in 1 2; do
  head -2 "$program_dir/VexiConvert.lane$n.bat" | cmp -s - <(head -2 "$script") || fail "lane $n's set-up lines differ from the script's"
done
# Each lane converts one file after another, so a text naming two files shows
# both lanes at work. Which pair is seen depends on the machine's speed: a
# file done within one pause of the reader may go by unseen, as with one lane.
both=$(grep "^$IDC_FILEINFO	.* | " "$work/two.log" || true)
[[ -n $both ]] || fail "the two lanes never converted at once: $(grep "^$IDC_FILEINFO" "$work/two.log")"
any_of() {  # files: an extended regular expression that matches any of their Windows paths
  local f quoted=()
  for f in "$@"; do quoted+=("$(win_path "$f" | sed 's/[][\\.*^$()|+?{}]/\\&/g')"); done
  local IFS='|'
  echo "(${quoted[*]})"
}
grep -vxE "$IDC_FILEINFO	$(any_of "$one" "$damaged") \| $(any_of "$three" "$two" "$four")" <<<"$both" &&
  fail "the file box named other files than lane 1's and then lane 2's current ones"
for f in "${clips[@]}"; do check_default_output "$(output_of "$f")" "$f"; done
[[ ! -s $(output_of "$damaged") ]] || fail "the damaged file has an output"
section_headings | grep -q "^--- Lane 1 of 2: " && section_headings | grep -q "^--- Lane 2 of 2: " ||
  fail "the log's lanes: $(section_headings)"
section_headings | grep -q "^=== File 5 of 5 (lane 1): $(win_path "$damaged" | sed 's/[][\\.*^$]/\\&/g')" ||
  fail "the damaged file's section: $(section_headings)"
iconv -f GBK -t UTF-8 "$log" | tr -d '\r' |
  awk '/^=== File 5 of 5/{on = 1} /^=== File [1-4] /{on = 0} on' | grep -q "Cannot open demuxer" ||
  fail "the damaged file's section holds no encoder output"
echo "ok: two at once: the same VexiConvert.bat, both lanes at once, right outputs and results; the log's sections:"
section_headings | sed 's/^/  /'

# --- Run command line runs the user's script as it stands, in one interpreter
drive click "$IDC_RUNSCRIPT" >/dev/null
drive choose "$(win_path "$script")" >/dev/null || fail "no file dialog for Run command line"
drive watch "$(win_path "$work/run.log")" 300 >/dev/null || fail "the chosen script's run did not end"
read_message "$work/run.summary" || fail "no summary after the chosen script's run"
grep -q "4 个已转换，1 个失败" "$work/run.summary" || fail "summary: $(cat "$work/run.summary")"
grep -q "^$IDC_FILEINFO	.* | " "$work/run.log" && fail "Run command line ran lanes"
section_headings | grep -qE "\(lane [0-9]+\)|^--- Lane" && fail "Run command line's log has lanes: $(section_headings)"
echo "ok: Run command line ran VexiConvert.bat in one interpreter"

# --- Stop in the middle of two lanes
long="$samples/pattern 320x240 600s.avi"
make_long_clip "$long"
cp "$long" "$inputs/long one.avi"
cp "$long" "$inputs/long two.avi"
start_decoy

drive click "$IDC_CLEAR" >/dev/null
add_file "$inputs/long one.avi"
add_file "$inputs/long two.avi"
host_encoders() { ps -eo pid=,args= | grep -F "/usr/bin/mencoder" | grep -F "$inputs/long " || true; }
two_host_encoders() { (($(host_encoders | wc -l) == 2)); }
no_run_processes() { [[ -z $(run_processes) ]]; }
drive click "$IDC_START" >/dev/null
drive wait 30 starts Pos: text "$IDC_ENCODEINFO" >/dev/null || true
wait_for 30 "the two lanes' host encoders" two_host_encoders || true
(($(host_encoders | wc -l) == 2)) || fail "the two lanes' encoders did not run at once: $(host_encoders)"
# The run's processes: every process of this test's Wine prefix but the
# program and the decoy whose arguments name this test's folder or a lane's
# script (Wine shows Windows processes by their command line; an interpreter
# names only its script, as it runs in the script's folder).
run_processes() {
  local pid args
  while read -r pid args; do
    [[ $pid == "$program_pid" || $pid == "$decoy_pid" ]] && continue
    [[ $args == *"lanes work"* || $args == *VexiConvert.lane* ]] || continue
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    echo "$pid $args"
  done < <(ps -eo pid=,args=)
}
echo "before Stop:"
run_processes >"$work/before-stop"
cat "$work/before-stop"
(($(grep -c "cmd.exe.*VexiConvert.lane[12].bat" "$work/before-stop") == 2)) || fail "the two lanes' interpreters were not found"
drive click "$IDC_STOP" >/dev/null
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "the controls did not come back"
wait_for 5 "the run's processes to end" no_run_processes || { run_processes; fail "processes of the run still run after Stop"; }
[[ -z $(host_encoders) ]] || fail "a host encoder still runs"
kill -0 "$decoy_pid" 2>/dev/null || fail "the decoy mencoder.exe was ended"
echo "ok: Stop ended both lanes' interpreters and encoders; the decoy runs on"
close_program
