#!/usr/bin/env bash
# The headless run of the README's run command: starts the program under Wine
# on the display that run.sh prepared, converts one generated sample clip (with
# a subtitle) through the window as a user would, and leaves under build/demo/
# a screenshot taken during the run and the converted file; then prints what
# mediainfo says of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXI_BUILD_DIR:-$root/build}
export VEXI_WIN64_DIR=$build/win64 VEXI_SOURCE_DIR=$root
source "$root/harness/e2e/lib.sh"

work=$build/demo
rm -rf "$work"
mkdir -p "$work"
program_pid=""
own_pids=()
keep_work=1
trap 'e2e_end' EXIT
driver_start

clip="$work/sample clip.avi"
ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=12:size=320x240:rate=25" \
  -f lavfi -i "sine=frequency=440:duration=12:sample_rate=48000" -c:v mpeg4 -q:v 5 -c:a pcm_s16le "$clip"
printf '\xEF\xBB\xBF1\r\n00:00:01,000 --> 00:00:11,000\r\nVexi Video 演示 demo\r\n\r\n' >"$work/sample clip.srt"

make_program_folder "$work/program"
echo "demo: converting $clip with the program in $program_dir"
start_program
add_file "$clip"
# Start is pressed by the watcher, which then follows the run to its end.
"$wine" "$driver_exe" watch "$(win_path "$work/watch.log")" 300 "$IDC_START" >/dev/null 2>&1 </dev/null &
watcher=$!
own_pids+=("$watcher")
drive wait 30 starts Pos: text "$IDC_ENCODEINFO" >/dev/null || true
import -window root "$work/during-run.png"
echo "demo: screenshot during the run: $work/during-run.png"
wait "$watcher" || fail "the conversion did not end"
read_message "$work/summary" || fail "no summary after the run"
echo "demo: summary: $(tr '\r\n' '  ' <"$work/summary")"
echo "demo: last status line: $(drive text "$IDC_ENCODEINFO" | tr '\r' ' ' | sed 's/Pos:/\nPos:/g' | tail -1)"
close_program

output="$output_dir/[zt]sample clip.avi"
[[ -s $output ]] || fail "no converted file"
echo "demo: converted file: $output"
mediainfo "$output"
