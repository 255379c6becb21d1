#!/usr/bin/env bash
# Every output is checked before it counts converted, when its encoder ends.
# A truncated .mp4 (the first half of a download) and an Xvid + MP3 .avi
# (which the encoder's own reader freezes on its first picture) come out with
# a header that claims the whole length: both are refused with their reason;
# the truncated one leaves nothing under its final name, the frozen one comes
# out moving from its second try (the encoder's FFmpeg demuxer), while ordinary clips stay
# converted, and "skip existing" converts again an output cut in half whose
# header still claims the whole length. An output folder on a small drive: the encoder cut short by the
# full disk exits 0, and its file is failed as "the disk is full" and
# removed. An output folder that goes away during the second file (a drive
# pulled): the first file, complete when it ended, stays converted. Outputs
# are checked from outside with ffprobe.
source "$(dirname "$0")/lib.sh"
e2e_begin output_check

inputs="$work/in put"
mkdir -p "$inputs"
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }
cell() { drive cell "$1" 6; }
probe() { ffprobe -v error -select_streams "$2" -show_entries "$3" -of csv=p=0 "$1" | head -1; }
# The output as a player sees it: its frame, and a picture and a sound of about the source's length.
check_output() {  # output seconds
  [[ -s $1 ]] || fail "no output $1"
  [[ $(probe "$1" v:0 stream=width,height) == 240,320 ]] || fail "$1: frame $(probe "$1" v:0 stream=width,height)"
  local frames
  frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1")
  ((frames >= ($2 - 1) * 18)) || fail "$1: $frames frames with a picture for $2 s"
  local sound
  sound=$(ffprobe -v error -select_streams a:0 -show_entries packet=pts_time -of csv=p=0 "$1" | tail -1)
  awk -v s="$sound" -v want="$2" 'BEGIN { exit !(s > want - 1.5) }' || fail "$1: the sound ends at $sound s of $2 s"
  echo "ok: $(basename "$1"): 240x320, $frames frames with a picture, sound to $sound s"
}
expect_cell() {  # row text
  [[ $(cell "$1") == "$2" ]] || fail "row $1 shows \"$(cell "$1")\", not \"$2\""
}

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
ordinary="$inputs/ordinary.avi"
cp "$samples/pattern 320x240 20s.avi" "$ordinary"
phone="$inputs/phone.mp4"
ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=6:size=640x360:rate=30 -f lavfi -i sine=duration=6 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "$phone"
download="$inputs/download.mp4"  # its index is at its end, which the download never got
ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=10:size=640x360:rate=30 -f lavfi -i sine=duration=10 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "$work/whole.mp4"
head -c $(($(stat -c %s "$work/whole.mp4") / 2)) "$work/whole.mp4" >"$download"
old="$inputs/old download.avi"
ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=4:size=320x240:rate=25 -f lavfi -i sine=duration=4 \
  -c:v libxvid -b:v 500k -c:a libmp3lame -b:a 128k "$old"

# --- What the outputs hold, not what their headers claim
make_program_folder "$work/Vexi Program"
start_program
for f in "$ordinary" "$phone" "$download" "$old"; do add_file "$f"; done
[[ -z $(drive cell 2 3) ]] || fail "the media library found a video stream in the truncated file: $(drive cell 2 3)"
run_and_watch "$IDC_START" "$work/batch.log" 300
summary=$(cat "$work/batch.log.summary")
expect_cell 0 已转换
expect_cell 1 已转换
expect_cell 2 失败：无法读取该文件
expect_cell 3 已转换
check_output "$(output_of "$ordinary")" 20
check_output "$(output_of "$phone")" 6
check_output "$(output_of "$old")" 4
[[ ! -e $(output_of "$download") ]] || fail "download.mp4 left $(stat -c %s "$(output_of "$download")") bytes under its final name"
grep -q "3 个已转换，1 个失败" <<<"$summary" &&
  grep -qF "失败：download.mp4（无法读取该文件）" <<<"$summary" || fail "summary: $summary"
log_text | grep -qE "^  failed +.*download\.mp4 -> .*: the file could not be read$" &&
  log_text | grep -qE "^Second try of .*old download\.avi .*: the picture stands still: 1 of its [0-9]+ frames hold a picture\.$" ||
  fail "the log does not give the reasons: $(log_text | grep -A6 '^Results:\|^Second try')"
echo "ok: the truncated file is failed with its reason, nothing left of it; the frozen one was refused, and moves after its second try; the summary:"
sed 's/^/  /' <<<"$summary"

# "Skip existing" skips only what the check passes: an output cut in half
# keeps the header that says 20 s (the media library reads 20 s from it),
# and is listed apart as incomplete and converted again.
cut=$(output_of "$ordinary")
head -c $(($(stat -c %s "$cut") / 2)) "$cut" >"$work/cut.avi"
mv "$work/cut.avi" "$cut"
[[ $(media "Video;%Duration%" "$cut") -gt 19000 ]] || fail "the cut output's header does not claim the whole length"
drive click "$IDC_START" >/dev/null
drive existing 30 "$IDC_SKIP_EXISTING" >"$work/listed" || fail "no question about the existing outputs"
complete=$(sed '/^incomplete:$/,$d' "$work/listed")
incomplete=$(sed '1,/^incomplete:$/d' "$work/listed")
grep -qF "$(win_path "$(output_of "$phone")")" <<<"$complete" && grep -qF "$(win_path "$cut")" <<<"$incomplete" &&
  ! grep -qF "$(win_path "$cut")" <<<"$complete" || fail "the question lists: $(cat "$work/listed")"
drive watch "$(win_path "$work/skip.log")" 300 >/dev/null || fail "the run that skips did not end"
read_message "$work/skip.summary" || fail "no summary after the run that skips"
expect_cell 0 已转换
expect_cell 1 已跳过
check_output "$cut" 20
echo "ok: skip existing skipped the complete output and converted the cut one again"
close_program

# --- A full disk: the encoder exits 0, its output's header says 22 s
make_clip "$samples/pattern 320x240 22s.avi" 22 320x240
short="$inputs/short.avi"
long="$inputs/long.avi"
ffmpeg -loglevel error -y -i "$samples/pattern 320x240 20s.avi" -t 3 -c copy "$short"
cp "$samples/pattern 320x240 22s.avi" "$long"
make_program_folder "$work/Vexi Program full"
set_ini_key "$settings" iNormFilesAtOnce 0  # one file at a time: the short file ends before the disk fills
output_dir="$work/small drive"
small_drive "$output_dir" 600k
set_ini_key "$settings" sMainOutPath "$(win_path "$output_dir")"
start_program
add_file "$short"
add_file "$long"
# Start's estimate says the batch does not fit: convert it all anyway. The room
# watch then pauses the run as a file starts short of room; Resume lets that
# file go on, and its encoder meets the full disk.
drive click "$IDC_START" >/dev/null
drive answer 30 "$IDNO" >/dev/null || fail "no question about the room at Start"
for _ in 1 2 3; do
  drive message 300 >"$work/full.message" || fail "neither a pause for room nor a summary came"
  grep -qF "所在的磁盘快满了" "$work/full.message" || break
  drive click "$IDC_PAUSE" >/dev/null
done
mv "$work/full.message" "$work/full.log.summary"
expect_cell 0 已转换
expect_cell 1 失败：磁盘已满
check_output "$(output_of "$short")" 3
[[ ! -e $(output_of "$long") ]] || fail "the cut-off output stayed under its final name"
log_text | grep -q "^Ended .*, exit code 0" || fail "the encoder did not end well on the full disk"
log_text | grep -qE "^  failed +.*long\.avi -> .*: the disk is full$" || fail "log: $(log_text | grep -A4 '^Results:')"
grep -qF "失败：long.avi（磁盘已满）" "$work/full.log.summary" || fail "summary: $(cat "$work/full.log.summary")"
echo "ok: the output cut short by the full disk is failed as such and removed; the first stays converted"
close_program

# --- The output folder goes while the second file converts
make_long_clip "$samples/long 320x240 600s.avi"
second="$inputs/second.avi"
ffmpeg -loglevel error -y -i "$samples/long 320x240 600s.avi" -t 60 -c copy "$second"
make_program_folder "$work/Vexi Program stick"
set_ini_key "$settings" iNormFilesAtOnce 0  # one file at a time: the drive goes between two files
stick="$work/stick"
small_drive "$stick" 64m
output_dir="$stick/videos"
mkdir -p "$output_dir"
set_ini_key "$settings" sMainOutPath "$(win_path "$output_dir")"
start_program
add_file "$short"
add_file "$second"
drive click "$IDC_START" >/dev/null
wait_for 30 "the second file's output" test -s "$(output_of "$second")" || true
[[ -s $(output_of "$second") ]] || fail "the second file never began its output"
[[ -s $(output_of "$short") ]] || fail "the first file left no output"
umount -l "$stick"
drive wait 60 is 1 enabled "$IDC_START" >/dev/null || fail "the run did not end after the drive went"
read_message "$work/stick.summary" || fail "no summary after the run"
expect_cell 0 已转换
expect_cell 1 失败：无法再访问输出文件夹
grep -q "1 个已转换，1 个失败" "$work/stick.summary" || fail "summary: $(cat "$work/stick.summary")"
echo "ok: the file complete at its end stayed converted when the drive went; the second says why it failed"
close_program
