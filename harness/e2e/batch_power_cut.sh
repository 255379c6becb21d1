#!/usr/bin/env bash
# A power cut in a batch's following run. First during a second try: a
# variable-frame-rate source fails the result rule after exit code 0, and the
# run that follows converts it with the encoder's FFmpeg demuxer; cut off in
# that try, the next start resumes it with its second-try line (not its first
# line, and no third try), and it comes out converted with the source's
# length. Then during a run with a row added meanwhile: answered No to the
# resume question, the kept list shows nothing waiting.
source "$(dirname "$0")/lib.sh"
e2e_begin batch_power_cut

inputs="$work/in put"
mkdir -p "$inputs"
vfr="$inputs/phone vfr.mp4"
# 2 s at 30 fps, 120 s at 15, 2 s at 30, one AAC track throughout.
segment() {  # path rate seconds
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=320x240:rate=$2:duration=$3" \
    -f lavfi -i "sine=frequency=440:duration=$3" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$1"
}
segment "$work/a.mp4" 30 2
segment "$work/b.mp4" 15 120
printf "file '%s'\nfile '%s'\nfile '%s'\n" "$work/a.mp4" "$work/b.mp4" "$work/a.mp4" >"$work/parts.txt"
ffmpeg -loglevel error -y -f concat -safe 0 -i "$work/parts.txt" -c copy "$vfr"
make_clip "$samples/pattern 320x240 180s.avi" 180 320x240
make_clip "$samples/pattern 176x144 5s.avi" 5 176x144
cp "$samples/pattern 320x240 180s.avi" "$inputs/long.avi"
cp "$samples/pattern 176x144 5s.avi" "$inputs/added.avi"
output_of() { echo "$output_dir/[zt]$(basename "${1%.*}").avi"; }
cell() { drive cell "$1" 6; }

make_program_folder "$work/Vexi Program"
start_program
add_file "$vfr"
drive click "$IDC_START" >/dev/null
# The second try has begun once the log says so and its output grows again.
second_try_began() { log_text 2>/dev/null | grep -q "^Second try of " && [[ -s $(output_of "$vfr") ]]; }
wait_for 120 "the second try" second_try_began || true
log_text | grep -q "^Second try of " || fail "no second try began"
wait_for 10 "the second try's line in the script" grep -q ' -demuxer lavf -mc 1$' "$program_dir/VexiConvert.bat" ||
  fail "the following run's script holds no second try"
cut_power
echo "cut: during the second try, $(stat -c %s "$(output_of "$vfr")") bytes of its output written"

start_program keep
drive answer 30 "$IDYES" >/dev/null || fail "no question about the interrupted run"
drive watch "$(win_path "$work/resumed.log")" 300 >/dev/null || fail "the resumed run did not end"
read_message "$work/resumed.summary" || fail "no summary after the resumed run"
grep -q "1 个已转换，0 个失败，0 个已跳过" "$work/resumed.summary" || fail "summary: $(cat "$work/resumed.summary")"
[[ $(cell 0) == 已转换 ]] || fail "the row shows \"$(cell 0)\""
grep -q ' -demuxer lavf -mc 1$' "$program_dir/VexiConvert.bat" || fail "the resumed script: $(cat "$program_dir/VexiConvert.bat")"
resumed=$(log_text | sed -n '/^Resumed the interrupted run/,$p')
[[ -z $resumed ]] && resumed=$(log_text)
[[ $(grep -c "^=== File " <<<"$resumed") == 1 ]] || fail "after the resume the file was converted $(grep -c "^=== File " <<<"$resumed") times"
! grep -q "^Second try of " <<<"$resumed" || fail "the resumed second try got a try of its own"
picture=$(seconds_of "$(output_of "$vfr")" v)
awk -v p="$picture" 'BEGIN { exit !(p > 123.5 && p < 124.5) }' || fail "the picture lasts $picture s of 124 s"
echo "ok: cut off in its second try, the file was resumed by its second-try line alone; its picture lasts $picture s"
close_program

# --- a row waiting when the power goes, and No to the resume question
start_program
add_file "$inputs/long.avi"
drive click "$IDC_START" >/dev/null
wait_enabled "$IDC_PAUSE"
# Held still, so that the power goes during the run.
drive click "$IDC_PAUSE" >/dev/null
touch "$work/marker"
add_file "$inputs/added.avi"
[[ $(cell 1) == 等待中 ]] || fail "the added row shows \"$(cell 1)\""
wait_kept_after "$work/marker"
cut_power
start_program keep
drive answer 30 "$IDNO" >/dev/null || fail "no question about the interrupted run"
[[ $(drive count) == 2 && $(drive cell 1 0) == added.avi ]] || fail "the kept list holds $(drive count) rows"
[[ $(cell 1) != 等待中 ]] || fail "the kept list shows the added row waiting in a new session"
echo "ok: after No, the kept list shows nothing waiting"
close_program
