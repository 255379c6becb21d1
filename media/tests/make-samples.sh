#!/usr/bin/env bash
# Makes the tiny sample clips of the probe and file list tests in the folder given.
set -euo pipefail
dir=$1
mkdir -p "$dir"
clip() {  # name, ffmpeg inputs and encoding...
  local name=$1; shift
  [[ -s $dir/$name ]] || ffmpeg -nostdin -v error -y "$@" "$dir/$name"
}
clip xvid.avi -f lavfi -i testsrc=size=640x480:rate=10:duration=2 -f lavfi -i sine=duration=2 \
  -c:v mpeg4 -vtag XVID -c:a libmp3lame -shortest
clip phone.3gp -f lavfi -i testsrc=size=176x144:rate=10:duration=2 -f lavfi -i sine=duration=2:sample_rate=8000 \
  -c:v h263 -c:a aac -ac 1
clip hd.mp4 -f lavfi -i testsrc=size=1280x720:rate=10:duration=2 -f lavfi -i sine=duration=2 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac
# Stored lying: this ffmpeg writes rotate=270 as the turn of 90 degrees
# clockwise that puts it upright, which the library reports as 90.
clip lying.mp4 -f lavfi -i testsrc=size=320x240:rate=10:duration=1 -c:v libx264 -preset ultrafast -pix_fmt yuv420p
clip turned.mp4 -i "$dir/lying.mp4" -c copy -metadata:s:v:0 rotate=270
clip dvd.mpg -f lavfi -i testsrc=size=720x480:rate=25:duration=1 -c:v mpeg2video -aspect 16:9
clip song.mp3 -f lavfi -i sine=duration=3 -c:a libmp3lame
# Over an hour at one frame in five seconds: a few kilobytes.
clip long.mp4 -f lavfi -i color=c=blue:size=64x48:rate=1/5:duration=3725 -c:v libx264 -preset ultrafast -g 1000
printf 'Dear reader, this is no video.\r\n' >"$dir/letter.avi"
