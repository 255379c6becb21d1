#!/usr/bin/env bash
# A settings font file that does not exist (the Korean default of a Western
# system, say): the script names an installed font instead, the log says
# which, and the subtitle is drawn: the lower third of the picture differs
# from the same clip without a subtitle while the subtitle shows, and not
# before. The test prefix's fonts folder holds one TrueType font for this
# test's length (Wine keeps its own fonts elsewhere).
source "$(dirname "$0")/lib.sh"
e2e_begin subtitle_font

fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
font_copy="$fonts/vexi-test-font.ttc"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$font_copy"
trap 'rm -f "$font_copy"; e2e_end' EXIT

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
inputs="$work/in put"
mkdir -p "$inputs"
subbed="$inputs/with subtitle.avi"
plain="$inputs/without subtitle.avi"
cp "$samples/pattern 320x240 20s.avi" "$subbed"
cp "$samples/pattern 320x240 20s.avi" "$plain"
printf '1\r\n00:00:01,000 --> 00:00:06,000\r\nHello subtitle\r\n\r\n' >"$inputs/with subtitle.srt"

make_program_folder "$work/Vexi Program"
set_ini_key "$settings" sSubFontFile 'C:\WINDOWS\Fonts\gulim.ttc'
set_ini_key "$settings" iVideoRotate 0  # the picture upright, so its lower third is the subtitle's
start_program
add_file "$subbed"
add_file "$plain"
run_and_watch "$IDC_START" "$work/watch.log" 300
grep -q "2 个已转换，0 个失败，0 个已跳过" "$work/watch.log.summary" || fail "summary: $(cat "$work/watch.log.summary")"

script="$program_dir/VexiConvert.bat"
grep -qF 'C:\windows\Fonts\vexi-test-font.ttc' "$script" || fail "the script names no installed font: $(cat "$script")"
! grep -qiF 'gulim.ttc' "$script" || fail "the script names the missing font"
iconv -f GBK -t UTF-8 "$program_dir/VexiConvert.log" | tr -d '\r' |
  grep -qF 'The subtitle font file C:\WINDOWS\Fonts\gulim.ttc does not exist; subtitles are drawn with C:\windows\Fonts\vexi-test-font.ttc.' ||
  fail "the log does not say which font was used"
echo "ok: the script and the log name the installed font instead of the missing one"

output_of() { echo "$output_dir/[zt]$(basename "$1")"; }
check_default_output_upright() { [[ $(media "Video;%Width%x%Height%" "$1") == 320x240 ]] || fail "$1: frame $(media "Video;%Width%x%Height%" "$1")"; }
check_default_output_upright "$(output_of "$subbed")"
lower_third_differing() {  # seconds
  local name
  for name in a b; do
    local file=$([[ $name == a ]] && output_of "$subbed" || output_of "$plain")
    ffmpeg -loglevel error -y -ss "$1" -i "$file" -frames:v 1 -vf "crop=iw:ih/3:0:ih*2/3" -f rawvideo -pix_fmt gray "$work/$name.gray"
  done
  [[ -s $work/a.gray && -s $work/b.gray ]] || fail "no picture at $1 s"
  cmp -l "$work/a.gray" "$work/b.gray" | wc -l || true
}
before=$(lower_third_differing 0.3)
during=$(lower_third_differing 3.0)
((before == 0 && during > 200)) || fail "subtitle not drawn: $before pixels of the lower third differ before it shows, $during while it shows"
echo "ok: subtitle drawn with the installed font ($before pixels of the lower third differ before it shows, $during while it shows)"
close_program
