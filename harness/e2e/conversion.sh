#!/usr/bin/env bash
# Start converts every listed file through the real cmd.exe and encoder: the
# outputs have the defaults' codecs, frame, rate and duration; the boxes show
# each input file and the encoder's status during the run; the subtitle beside
# a clip is drawn into its picture with the font the settings file names.
source "$(dirname "$0")/lib.sh"
e2e_begin conversion

# Long enough that each file converts for longer than the program waits
# between two reads of its output, so the file box shows every one of them.
make_clip "$samples/pattern 320x240 60s.avi" 60 320x240
make_clip "$samples/pattern 176x144 60s.avi" 60 176x144
inputs="$work/in put"
mkdir -p "$inputs"
subbed="$inputs/with subtitle.avi"
plain="$inputs/without subtitle.avi"
odd="$inputs/名字 & ^ % ! ( ) ; 片.avi"
small="$inputs/small 176x144.avi"
cp "$samples/pattern 320x240 60s.avi" "$subbed"
cp "$samples/pattern 320x240 60s.avi" "$plain"
cp "$samples/pattern 320x240 60s.avi" "$odd"
cp "$samples/pattern 176x144 60s.avi" "$small"
# UTF-8 with its byte order mark; shown from 0.5 s to 5 s.
printf '\xEF\xBB\xBF1\r\n00:00:00,500 --> 00:00:05,000\r\n你好 Hello subtitle\r\n\r\n' >"$inputs/with subtitle.srt"

make_program_folder "$work/Vexi Program"
# One file at a time, so that the file box names each input alone (lanes.sh shows several at once).
set_ini_key "$settings" iNormFilesAtOnce 0
start_program
for f in "$subbed" "$plain" "$odd" "$small"; do add_file "$f"; done
[[ $(drive count) == 4 ]] || fail "the list holds $(drive count) files"

run_and_watch "$IDC_START" "$work/watch.log" 300
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "Start stayed disabled after the run"

for f in "$subbed" "$plain" "$odd" "$small"; do
  grep -qxF "$IDC_FILEINFO	$(win_path "$f")" "$work/watch.log" || fail "the file box never showed $(win_path "$f")"
done
grep -q "^$IDC_ENCODEINFO	Pos:" "$work/watch.log" || fail "the encoding box never showed a status line"
echo "ok: boxes showed each input and the encoder's status"
grep -q "4 个已转换，0 个失败，0 个已跳过" "$work/watch.log.summary" || fail "summary: $(cat "$work/watch.log.summary")"
for row in 0 1 2 3; do [[ $(drive cell $row 6) == 已转换 ]] || fail "row $row shows \"$(drive cell $row 6)\""; done
echo "ok: every row shows converted, and so does the summary"

output_of() { echo "$output_dir/[zt]$(basename "$1")"; }
for f in "$subbed" "$plain" "$odd"; do check_default_output "$(output_of "$f")" "$f"; done
check_default_output "$(output_of "$small")" "$small"

before=$(pixels_differing "$(output_of "$subbed")" "$(output_of "$plain")" 0.2)
during=$(pixels_differing "$(output_of "$subbed")" "$(output_of "$plain")" 2.0)
((before == 0 && during > 500)) ||
  fail "subtitle not drawn: $before pixels differ before it shows, $during while it shows"
echo "ok: subtitle drawn ($before pixels differ before it shows, $during of 76800 while it shows)"

close_program
