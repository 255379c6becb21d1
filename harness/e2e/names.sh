#!/usr/bin/env bash
# Files whose names the ANSI code page cannot hold, converted through the real
# window, cmd.exe and encoder: under code page 936 names in Korean, with an
# emoji and with Latin letters beyond it, and a file in a folder so named;
# under 1252 Chinese names. Each is listed through the short names Wine gives
# and shown by its real name; the script names its input by that short path
# (short only where the code page cannot hold a name); its output takes the
# real name with "_" for each character the code page cannot hold; a subtitle
# beside one is found by its real name and drawn in; of two sources whose names
# differ only in such characters, the second would overwrite the first's
# output, so it is left out and said so; after a restart the list comes back
# by the real names.
source "$(dirname "$0")/lib.sh"
e2e_begin names

make_clip "$samples/pattern 320x240 4s.avi" 4 320x240
clip="$samples/pattern 320x240 4s.avi"

# The list's names in UTF-8, as the list view holds them, joined by "|".
real_names() {
  local r
  for ((r = 0; r < $(drive count); r++)); do
    drive cell-utf8 "$r" 0
  done | paste -sd '|'
}
# A subtitle in UTF-8 with its byte order mark, shown from 0.5 s to 3.5 s.
write_subtitle() {  # path
  printf '\xEF\xBB\xBF1\r\n00:00:00,500 --> 00:00:03,500\r\n\xE4\xBD\xA0\xE5\xA5\xBD Hello subtitle\r\n\r\n' >"$1"
}
# The encoder line of the script whose output is <output name> (with the
# default settings' mark before it), in UTF-8.
script_line() {  # charset output-name
  iconv -f "$1" -t UTF-8 "$program_dir/VexiConvert.bat" | tr -d '\r' | grep -F -- "\\[zt]$2\" " || true
}
output_of() { echo "$output_dir/[zt]$1"; }
# Start, the message about the row left out (it comes first: the run takes
# seconds), the run's end and its summary.
start_run() {  # message file, summary file
  drive click "$IDC_START" >/dev/null
  read_message "$1" 60 || fail "no message names the row left out"
  drive wait 300 is 1 enabled "$IDC_START" >/dev/null || true
  read_message "$2" 60 || fail "no summary after the run"
}
short_input='-noodml "[^"]*\\in put\\[^"\\]*~[^"\\]*"'

# --- code page 936: Korean, an emoji, Latin letters beyond it
inputs="$work/in put"
mkdir -p "$inputs/영상 폴더"
korean="$inputs/한국어 영상.avi" emoji="$inputs/clip 😀.avi" latin="$inputs/Zoë Ærø é.avi"
deep="$inputs/영상 폴더/clip one.avi" twin="$inputs/한국.avi" twin2="$inputs/일본.avi"
for f in "$korean" "$emoji" "$latin" "$deep" "$twin" "$twin2"; do cp "$clip" "$f"; done
write_subtitle "$inputs/한국어 영상.srt"

make_program_folder "$work/Vexi Program"
start_program
for f in "$korean" "$emoji" "$latin" "$deep" "$twin" "$twin2"; do add_file "$f"; done
listed="한국어 영상.avi|clip 😀.avi|Zoë Ærø é.avi|clip one.avi|한국.avi|일본.avi"
[[ $(real_names) == "$listed" ]] || fail "the list shows $(real_names)"
echo "ok: listed and shown by their real names: $listed"

start_run "$work/skipped.txt" "$work/summary.txt"
grep -qF "6: " "$work/skipped.txt" || fail "the message does not name row 6: $(cat "$work/skipped.txt")"
grep -q "5 个已转换，0 个失败，1 个已跳过" "$work/summary.txt" || fail "summary: $(cat "$work/summary.txt")"
for row in 0 1 2 3 4; do [[ $(drive cell $row 6) == 已转换 ]] || fail "row $row shows \"$(drive cell $row 6)\""; done
[[ $(drive cell 5 6) == 已跳过 ]] || fail "row 5 shows \"$(drive cell 5 6)\""

! grep -qF '?' "$program_dir/VexiConvert.bat" || fail "the script holds a question mark for a character"
for name in "___ __.avi" "clip _.avi" "Zo_ _r_ é.avi" "__.avi"; do
  script_line GBK "$name" | grep -qE -- "$short_input" || fail "$name: no short input in \"$(script_line GBK "$name")\""
done
script_line GBK "clip one.avi" | grep -qE -- '-noodml "[^"]*\\in put\\[^"\\]*~[^"\\]*\\clip one\.avi"' ||
  fail "the folder the code page cannot hold is not short, or the name is: $(script_line GBK "clip one.avi")"
script_line GBK "___ __.avi" | grep -qE -- '-utf8 .* -sub "[^"]*\\in put\\[^"\\]*~[^"\\]*\.SRT"' ||
  fail "the subtitle is not given by its short name: $(script_line GBK "___ __.avi")"
iconv -f GBK -t UTF-8 "$program_dir/VexiConvert.bat" | grep -qF "REM Row 6 skipped: its output file would overwrite the output of row 5." ||
  fail "the script has no REM line for the second twin"
echo "ok: the script names each input by its short path, the subtitle too; the second twin is a REM line"

check_default_output "$(output_of "___ __.avi")" "$korean"
check_default_output "$(output_of "clip _.avi")" "$emoji"
check_default_output "$(output_of "Zo_ _r_ é.avi")" "$latin"
check_default_output "$(output_of "clip one.avi")" "$deep"
check_default_output "$(output_of "__.avi")" "$twin"
[[ $(find "$output_dir" -type f | wc -l) == 5 ]] || fail "outputs: $(ls "$output_dir")"
before=$(pixels_differing "$(output_of "___ __.avi")" "$(output_of "clip _.avi")" 0.2)
during=$(pixels_differing "$(output_of "___ __.avi")" "$(output_of "clip _.avi")" 2.0)
((before == 0 && during > 500)) ||
  fail "subtitle not drawn: $before pixels differ before it shows, $during while it shows"
echo "ok: subtitle beside the Korean name drawn in ($during of 76800 pixels differ while it shows)"

close_program
start_program keep
[[ $(drive count) == 6 && $(real_names) == "$listed" ]] || fail "after a restart the list shows $(real_names)"
echo "ok: after a restart the list came back by the real names"
close_program

# --- code page 1252 (under a UTF-8 locale, so that Wine can make such names): Chinese names
export LC_ALL=C.UTF-8
inputs="$work/cp1252/in put"
mkdir -p "$inputs"
chinese="$inputs/中文视频.avi" film="$inputs/电影 片段.avi" twin="$inputs/中文.avi" twin2="$inputs/视频.avi"
for f in "$chinese" "$film" "$twin" "$twin2"; do cp "$clip" "$f"; done
write_subtitle "$inputs/中文视频.srt"
make_program_folder "$work/cp1252/Vexi Program"
start_program
for f in "$chinese" "$film" "$twin" "$twin2"; do add_file "$f"; done
listed="中文视频.avi|电影 片段.avi|中文.avi|视频.avi"
[[ $(real_names) == "$listed" ]] || fail "under 1252 the list shows $(real_names)"
start_run "$work/skipped-1252.txt" "$work/summary-1252.txt"
grep -qF "4: " "$work/skipped-1252.txt" || fail "the message does not name row 4: $(cat "$work/skipped-1252.txt")"
grep -qF "3 converted, 0 failed, 1 skipped." "$work/summary-1252.txt" || fail "summary: $(cat "$work/summary-1252.txt")"
! grep -qF '?' "$program_dir/VexiConvert.bat" || fail "the script holds a question mark for a character"
for name in "____.avi" "__ __.avi" "__.avi"; do
  script_line CP1252 "$name" | grep -qE -- "$short_input" || fail "$name: no short input in \"$(script_line CP1252 "$name")\""
done
script_line CP1252 "____.avi" | grep -qE -- '-sub "[^"]*\\in put\\[^"\\]*~[^"\\]*\.SRT"' ||
  fail "the subtitle is not given by its short name: $(script_line CP1252 "____.avi")"
check_default_output "$(output_of "____.avi")" "$chinese"
check_default_output "$(output_of "__ __.avi")" "$film"
check_default_output "$(output_of "__.avi")" "$twin"
[[ $(find "$output_dir" -type f | wc -l) == 3 ]] || fail "outputs: $(ls "$output_dir")"
echo "ok: under 1252 the Chinese names converted into ____.avi, __ __.avi and __.avi; the second twin was left out"
close_program
