#!/usr/bin/env bash
# One second try where the first reader fails. A phone-like source with a
# variable frame rate (30 fps, 15 for most of it) comes out of the encoder's
# own reader with its picture stopping early, which the result rule fails
# after exit code 0: the run that follows converts it once more with the
# encoder's FFmpeg demuxer, and its picture keeps the source's length. Then,
# with the test build whose check also refuses every first try (and every try
# of a source named "refused..."): an Xvid + MP3 AVI, whose first output the
# encoder's AVI reader freezes, comes out moving at its second try; a file
# refused at both tries is failed and tried no third time, and leaves nothing.
# Outputs are checked from outside: stream durations, decoded frames, and
# ffmpeg's freeze detection.
source "$(dirname "$0")/lib.sh"
e2e_begin second_try

inputs="$work/in put"
mkdir -p "$inputs"
vfr="$inputs/phone vfr.mp4"
xvid="$inputs/old download.avi"
ordinary="$inputs/ordinary.avi"
refused="$inputs/refused clip.avi"
# 2 s at 30 fps, 16 s at 15, 2 s at 30, one AAC track throughout.
segment() {  # path rate seconds
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=640x360:rate=$2:duration=$3" \
    -f lavfi -i "sine=frequency=440:duration=$3" -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$1"
}
segment "$work/a.mp4" 30 2
segment "$work/b.mp4" 15 16
printf "file '%s'\nfile '%s'\nfile '%s'\n" "$work/a.mp4" "$work/b.mp4" "$work/a.mp4" >"$work/parts.txt"
ffmpeg -loglevel error -y -f concat -safe 0 -i "$work/parts.txt" -c copy "$vfr"
[[ $(ffprobe -v error -select_streams v -show_entries packet=duration_time -of csv=p=0 "$vfr" | sort -u | wc -l) -ge 2 ]] ||
  fail "the variable-rate source has even frame durations"
ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=640x480:rate=25:duration=8" -f lavfi -i "sine=frequency=440:duration=8" \
  -c:v libxvid -q:v 4 -c:a libmp3lame -b:a 128k "$xvid"
make_clip "$samples/pattern 320x240 5s.avi" 5 320x240
cp "$samples/pattern 320x240 5s.avi" "$ordinary"
cp "$samples/pattern 320x240 5s.avi" "$refused"
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }
cell() { drive cell "$1" 6; }
decoded_frames() { ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }
freezes() { ffmpeg -hide_banner -i "$1" -map 0:v -vf freezedetect=n=0.003:d=1 -f null - 2>&1 | grep -c freeze_start || true; }
# The picture lasts the source's length (within 0.5 s), it moves, and most of
# its frames are pictures of their own (the encoder writes a frame it repeats
# to keep the sound in step as an empty one; a frozen output has but one picture).
check_moving_picture() {  # output source seconds
  local picture sound frames
  picture=$(seconds_of "$1" v)
  sound=$(seconds_of "$1" a)
  frames=$(decoded_frames "$1")
  awk -v p="$picture" -v s="$3" 'BEGIN { exit !(p > s - 0.5 && p < s + 0.5) }' || fail "$1: the picture lasts $picture s of $3 s"
  awk -v p="$picture" -v a="$sound" 'BEGIN { exit !(a - p < 0.5 && p - a < 0.5) }' || fail "$1: picture $picture s, sound $sound s"
  ((frames >= $3 * 18 * 3 / 4)) || fail "$1: $frames frames decoded for $3 s at 18 fps"
  [[ $(freezes "$1") == 0 ]] || fail "$1: the picture freezes"
  echo "ok: $(basename "$1"): picture $picture s, sound $sound s, $frames frames decoded, no freeze"
}

# --- a variable frame rate, failed by the result rule at the first try
make_program_folder "$work/Vexi Program"
start_program
add_file "$vfr"
run_and_watch "$IDC_START" "$work/vfr.watch" 300
grep -q "1 个已转换，0 个失败，0 个已跳过" "$work/vfr.watch.summary" || fail "summary: $(cat "$work/vfr.watch.summary")"
[[ $(cell 0) == 已转换 ]] || fail "the row shows \"$(cell 0)\""
check_moving_picture "$(output_of "$vfr")" "$vfr" 20
log_text | grep -qF "Second try of $(win_path "$vfr") with the encoder's FFmpeg demuxer (-demuxer lavf -mc 1): its output failed the check although its encoder ended with exit code 0: the picture stops at 0:12 of 0:20." ||
  fail "the log does not say why the second try was made"
[[ $(log_text | grep -c "^=== File 1 of 1") == 2 ]] || fail "the log does not hold the two tries"
grep -q ' -demuxer lavf -mc 1$' "$program_dir/VexiConvert.bat" || fail "the script holds no second-try line: $(cat "$program_dir/VexiConvert.bat")"
echo "ok: the variable-rate source was tried again with the FFmpeg demuxer and keeps its length"
close_program

# --- outputs refused by the check: a second try each, at most one
rm -f "$output_dir"/*.avi
cp "$win64/tests/VexiVideoSecondTryProbe.exe" "$program_dir/VexiVideo.exe"
start_program
for f in "$xvid" "$ordinary" "$refused"; do add_file "$f"; done
run_and_watch "$IDC_START" "$work/refused.watch" 300
grep -q "2 个已转换，1 个失败，0 个已跳过" "$work/refused.watch.summary" || fail "summary: $(cat "$work/refused.watch.summary")"
grep -qF "refused clip.avi" "$work/refused.watch.summary" || fail "the summary does not name the failed file"
[[ $(cell 0) == 已转换 && $(cell 1) == 已转换 && $(cell 2) == "失败：refused by the test's check" ]] || fail "the rows show $(cell 0), $(cell 1), $(cell 2)"
check_moving_picture "$(output_of "$xvid")" "$xvid" 8
check_default_output "$(output_of "$ordinary")" "$ordinary"
[[ ! -e $(output_of "$refused") ]] || fail "the twice refused file left an output"
[[ $(log_text | grep -c "^Second try of ") == 3 ]] || fail "not one second try each: $(log_text | grep "^Second try of ")"
[[ $(log_text | grep -c "^=== File .*refused clip.avi") == 2 ]] || fail "the refused file was not converted exactly twice"
echo "ok: the Xvid + MP3 AVI moves after its second try; a file refused twice is failed after one second try and leaves nothing"
close_program
