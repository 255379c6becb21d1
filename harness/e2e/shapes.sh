#!/usr/bin/env bash
# Start with the shipped settings converts sources of every shape into the
# player's frame, upright: phone videos with a rotation tag, portrait pixels,
# DVD pixels that are not square, a PAL picture taller than the frame (with a
# subtitle, drawn once), and ordinary sources, whose lines stay as they were.
# Each picture is gray with a red block in its upright top-left corner, so the
# outputs tell from outside which way up they came out and what shape they have.
source "$(dirname "$0")/lib.sh"
e2e_begin shapes

# Gray with noise (so that every frame is coded), the block a quarter of each side.
picture() {  # WxH
  echo "color=gray:s=$1:d=3:r=25,drawbox=x=0:y=0:w=iw/4:h=ih/4:color=red:t=fill,noise=alls=12:allf=t"
}
shape_clip() {  # path WxH extra-filters encoding...
  local out=$1 size=$2 filters=$3
  shift 3
  [[ -f $out ]] && return 0
  local tmp="${out%.*}.$$.tmp.${out##*.}"
  ffmpeg -loglevel error -y -f lavfi -i "$(picture "$size")$filters" \
    -f lavfi -i "sine=frequency=440:duration=3:sample_rate=48000" "$@" "$tmp"
  mv "$tmp" "$out"
}
# A stored picture with a rotation tag; this ffmpeg writes rotate=N as the turn
# of 360-N degrees clockwise that puts it upright, which mediainfo reports.
turned_clip() {  # path stored-turn tag
  local lying="${1%.*} lying.mp4"
  shape_clip "$lying" 360x640 ",transpose=$2" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac
  [[ -f $1 ]] || ffmpeg -loglevel error -y -i "$lying" -c copy -metadata:s:v:0 rotate="$3" "$1"
}
x264=(-c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac)
avi=(-c:v mpeg4 -q:v 5 -c:a pcm_s16le)
dvd=(-c:v mpeg2video -q:v 4 -c:a mp2 -f vob)
turned_clip "$samples/shape turned 90.mp4" 2 270
turned_clip "$samples/shape turned 270.mp4" 1 90
shape_clip "$samples/shape portrait.mp4" 720x1280 "" "${x264[@]}"
shape_clip "$samples/shape dvd 16x9.mpg" 720x480 "" -aspect 16:9 "${dvd[@]}"
shape_clip "$samples/shape dvd 4x3.mpg" 720x480 "" -aspect 4:3 "${dvd[@]}"
shape_clip "$samples/shape pal.avi" 720x576 "" "${avi[@]}"
shape_clip "$samples/shape 640x480.avi" 640x480 "" "${avi[@]}"
shape_clip "$samples/shape 1280x720.avi" 1280x720 "" "${avi[@]}"
shape_clip "$samples/shape 320x240.avi" 320x240 "" "${avi[@]}"
[[ $(media "Video;%Rotation%" "$samples/shape turned 90.mp4") == 90.000 ]] || fail "the 90 clip has no 90 tag"
[[ $(media "Video;%Rotation%" "$samples/shape turned 270.mp4") == 270.000 ]] || fail "the 270 clip has no 270 tag"
[[ $(media "Video;%PixelAspectRatio%" "$samples/shape dvd 16x9.mpg") == 1.185 ]] || fail "the 16:9 DVD clip has square pixels"

inputs="$work/in put"
mkdir -p "$inputs"
# Each kind with the active picture it must fill once turned by the player's
# rotation (240x320 frame, turned clockwise): the upright picture fitted into
# 320x240 (two lines short of its height when padded at the sides, as the
# encoder's side borders need), padded, then turned.
kinds=(
  "turned 90.mp4:238x134"
  "turned 270.mp4:238x134"
  "portrait.mp4:238x134"
  "dvd 16x9.mpg:180x320"
  "dvd 4x3.mpg:240x320"
  "pal.avi:238x298"
  "pal without subtitle.avi:238x298"
  "640x480.avi:240x320"
  "1280x720.avi:180x320"
  "320x240.avi:240x320"
)
for kind in "${kinds[@]}"; do
  name=${kind%%:*}
  cp "$samples/shape ${name/ without subtitle/}" "$inputs/$name"
done
printf '1\r\n00:00:00,200 --> 00:00:03,000\r\nHELLO SUBTITLE\r\n\r\n' >"$inputs/pal.srt"

make_program_folder "$work/Vexi Program"
start_program
for kind in "${kinds[@]}"; do add_file "$inputs/${kind%%:*}"; done
count=${#kinds[@]}
[[ $(drive count) == "$count" ]] || fail "the list holds $(drive count) files"
run_and_watch "$IDC_START" "$work/watch.log" 400
grep -q "$count 个已转换，0 个失败，0 个已跳过" "$work/watch.log.summary" || fail "summary: $(cat "$work/watch.log.summary")"

# Ordinary sources keep the lines they always had.
script=$(iconv -f GBK -t UTF-8 "$program_dir/VexiConvert.bat")
for name in 640x480 1280x720; do
  grep -F "$name.avi\" -ofps 18.000 -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1 -ovc" \
    <<<"$script" >/dev/null || fail "the line of $name changed: $(grep -F "$name" <<<"$script")"
done

# One picture of an output, gray, 1.5 s in.
frame_of() {  # output file.gray
  ffmpeg -loglevel error -y -ss 1.5 -i "$1" -frames:v 1 -f rawvideo -pix_fmt gray "$2"
  [[ -s $2 ]] || fail "$1: no picture at 1.5 s"
}
# The active picture (without the black borders) as w:h:x:y.
active_area() {  # output
  ffmpeg -hide_banner -ss 1.5 -i "$1" -frames:v 5 -vf cropdetect=limit=40:round=2:reset=0 -f null - 2>&1 |
    grep -o 'crop=[0-9:]*' | tail -1 | cut -d= -f2
}
# Which of the 4 x 4 cells of the active picture is the red block, as x,y.
red_cell() {  # output w:h:x:y
  ffmpeg -loglevel error -y -ss 1.5 -i "$1" -frames:v 1 -vf "crop=$2" "$work/active.png"
  convert "$work/active.png" -filter box -resize '4x4!' -depth 8 txt:- |
    awk -F'[ ,:()]+' '!/^#/ { red = $3 - ($4 + $5) / 2; if (red > best) { best = red; cell = $1 "," $2 } }
      END { print (best > 60 ? cell : "none") }'
}

for i in "${!kinds[@]}"; do
  name=${kinds[$i]%%:*} want=${kinds[$i]##*:}
  out="$output_dir/[zt]${name%.*}.avi"
  check_default_output "$out" "$inputs/$name"
  result=$(drive cell "$i" 6)
  [[ $result == 已转换 ]] || fail "$name shows \"$result\" (read again: \"$(drive cell "$i" 6)\")"
  area=$(active_area "$out")
  IFS=: read -r w h _ _ <<<"$area"
  ((${w:-0} >= ${want%x*} - 4 && ${w:-0} <= ${want%x*} + 4 && ${h:-0} >= ${want#*x} - 4 && ${h:-0} <= ${want#*x} + 4)) ||
    fail "$name: active picture $area, want $want"
  # Upright top-left, turned clockwise by the player's rotation: top right.
  cell=$(red_cell "$out" "$area")
  [[ $cell == 3,0 ]] || fail "$name: the corner block is in cell $cell of the active picture, not 3,0"
  echo "ok: $name: active picture ${w}x$h in 240x320, corner block where an upright picture puts it"
done

# The subtitle is drawn once, turned with the picture: the two PAL outputs
# differ by far only along the upright picture's bottom (the output's left
# side), not level across the output's bottom.
frame_of "$output_dir/[zt]pal.avi" "$work/with.gray"
frame_of "$output_dir/[zt]pal without subtitle.avi" "$work/without.gray"
read -r along level < <(cmp -l "$work/with.gray" "$work/without.gray" | awk '
  function octal(s,  v, i) { for (i = 1; i <= length(s); i++) v = v * 8 + substr(s, i, 1); return v }
  { d = octal($2) - octal($3); if (d < 0) d = -d; if (d < 48) next
    x = ($1 - 1) % 240; y = int(($1 - 1) / 240)
    if (x < 110) along++; else if (y >= 240) level++ }
  END { print along + 0, level + 0 }')
((along > 300 && level < 30)) || fail "subtitle: $along pixels along the picture's bottom, $level level across the frame's"
echo "ok: the subtitle is drawn once, turned with the picture ($along pixels; $level level)"

close_program
