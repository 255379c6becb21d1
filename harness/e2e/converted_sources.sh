#!/usr/bin/env bash
# What becomes of a converted file's source, with the source's dates kept (the
# default) and "sources to the Recycle Bin" on. Start converts two clips, fails
# a damaged file and skips a row whose output would overwrite a listed source:
# each converted output has its source's last-write time (checked on the Linux
# side) and creation time (as Wine gives it, which keeps no creation time of its
# own on Linux: it reports the last-write time); the converted rows' sources,
# and only theirs, are in Wine's Recycle Bin, the XDG trash of the program's
# XDG_DATA_HOME, with their original paths; the failed and the skipped rows'
# sources stay. A chosen script whose line writes a file onto itself ends
# "converted" (the encoder succeeds, and an unlisted file has no duration to
# compare): that source stays where it is, in no Recycle Bin.
source "$(dirname "$0")/lib.sh"
e2e_begin converted_sources

make_clip "$samples/pattern 320x240 6s.avi" 6 320x240
inputs="$work/in put"
mkdir -p "$inputs"
one="$inputs/one & first.avi"
two="$inputs/名字 two.avi"
damaged="$inputs/damaged.avi"
blocked="$inputs/blocked.avi"
cp "$samples/pattern 320x240 6s.avi" "$one"
cp "$samples/pattern 320x240 6s.avi" "$two"
cp "$samples/pattern 320x240 6s.avi" "$blocked"
# Not a video at all: the encoder finds no demuxer for it and ends with an error.
{ printf 'RIFF'; head -c 300000 /dev/zero | tr '\0' 'x'; } >"$damaged"
touch -d '2003-04-05 06:07:08' "$one"
touch -d '2011-12-13 14:15:16.5' "$two"

make_program_folder "$work/Vexi Program"
set_ini_key "$settings" iNormRecycleSource 1
# Lies where the blocked row's output would go, and is listed: that row is left
# out (a REM line), this one converts.
in_output="$output_dir/[zt]blocked.avi"
cp "$samples/pattern 320x240 6s.avi" "$in_output"
rows=("$one" "$two" "$damaged" "$blocked" "$in_output")
declare -A times_before
for f in "${rows[@]}"; do
  times_before[$f]=$(drive file-times "$(win_path "$f")") || fail "no file times of $f"
done

export XDG_DATA_HOME="$work/xdg data"
trash="$XDG_DATA_HOME/Trash"
mkdir -p "$XDG_DATA_HOME"
start_program
for f in "${rows[@]}"; do add_file "$f"; done
run_and_watch "$IDC_START" "$work/watch.log" 300
# Two messages, in either order: the one that names the row left out, and the summary.
read_message "$work/second message" || fail "no second message after the run"
cat "$work/watch.log.summary" "$work/second message" >"$work/messages"
grep -qF "$(win_path "$blocked")" "$work/messages" || fail "no message names the row left out: $(cat "$work/messages")"
grep -q "3 个已转换，1 个失败，1 个已跳过" "$work/messages" || fail "messages: $(cat "$work/messages")"
row=0
for want in 已转换 已转换 "失败：*" 已跳过 已转换; do
  # A failed row's cell goes on with its reason: the wanted text is a pattern.
  [[ $(drive cell $row 6) == $want ]] || fail "row $row shows \"$(drive cell $row 6)\", not \"$want\""
  row=$((row + 1))
done
echo "ok: two clips and the file in the output folder converted, the damaged one failed, the blocked one skipped"

output_of() { echo "$output_dir/[zt]$(basename "$1")"; }
for f in "$one" "$two" "$in_output"; do
  out=$(output_of "$f")
  check_default_output "$out" "$trash/files/$(basename "$f")"
  got=$(drive file-times "$(win_path "$out")")
  [[ $got == "${times_before[$f]}" ]] || fail "$out: creation and write time $got, its source's ${times_before[$f]}"
done
[[ $(stat -c %y "$(output_of "$one")") == "2003-04-05 06:07:08.000000000 +0000" ]] ||
  fail "the first output's write time on the Linux side: $(stat -c %y "$(output_of "$one")")"
[[ $(stat -c %y "$(output_of "$two")") == "2011-12-13 14:15:16.500000000 +0000" ]] ||
  fail "the second output's write time on the Linux side: $(stat -c %y "$(output_of "$two")")"
echo "ok: each output has its source's creation and write time (${times_before[$one]}; ${times_before[$two]})"

# The XDG trash: the file under its name, and where it came from.
in_trash() {  # source
  local name info
  name=$(basename "$1")
  info="$trash/info/$name.trashinfo"
  [[ -f $trash/files/$name && -f $info ]] || return 1
  grep -q "^Path=" "$info" || return 1
  [[ $(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.argv[1]))' \
    "$(grep -oP '^Path=\K.*' "$info")") == "$(realpath -m "$1")" ]]
}
for f in "$one" "$two" "$in_output"; do
  [[ ! -e $f ]] || fail "the converted source $f is still there"
  in_trash "$f" || fail "the converted source $f is not in the Recycle Bin: $(find "$trash" 2>/dev/null)"
done
for f in "$damaged" "$blocked"; do
  [[ -f $f ]] || fail "$f is gone, although its row was not converted"
  [[ ! -e $trash/files/$(basename "$f") ]] || fail "$f went to the Recycle Bin, although its row was not converted"
done
[[ $(ls "$trash/files" | wc -l) == 3 ]] || fail "the Recycle Bin holds: $(ls "$trash/files")"
log="$program_dir/VexiConvert.log"
[[ $(iconv -f GBK -t UTF-8 "$log" | grep -c "Moved the source to the Recycle Bin: ") == 3 ]] ||
  fail "the log: $(iconv -f GBK -t UTF-8 "$log" | grep -i "source")"
echo "ok: the converted rows' sources, and only theirs, are in the Recycle Bin with their paths:"
ls "$trash/files" | sed 's/^/  /'
close_program

# --- a chosen script's line whose output is its own source
set_ini_key "$settings" iOtherEnableVexiPlayer 0
clear_shared_profile
itself="$inputs/itself.avi"
cp "$samples/pattern 320x240 6s.avi" "$itself"
script="$program_dir/onto itself.bat"
printf 'chcp 936\r\n"%s" -noodml "%s" -ovc copy -oac copy -o "%s"\r\n' "$(win_path "$program_dir/mencoder.exe")" \
  "$(win_path "$itself")" "$(win_path "$itself")" >"$script"
start_program
drive click "$IDC_RUNSCRIPT" >/dev/null
drive choose "$(win_path "$script")" >/dev/null || fail "no file dialog for Run command line"
drive watch "$(win_path "$work/itself.log")" 120 >/dev/null || fail "the chosen script's run did not end"
read_message "$work/itself.summary" || fail "no summary after the chosen script's run"
# Written onto itself, the file no longer reads back whole: the check fails it
# (the Wine test of converted files covers a converted one that is its own
# output). Either way the file stays: never removed, never moved to the bin.
grep -q "0 个已转换，1 个失败" "$work/itself.summary" || fail "summary: $(cat "$work/itself.summary")"
[[ -s $itself ]] || fail "the file written onto itself is gone"
[[ $(ls "$trash/files" | wc -l) == 3 ]] || fail "the Recycle Bin holds: $(ls "$trash/files")"
log="$program_dir/onto itself.log"
! iconv -f GBK -t UTF-8 "$log" | grep -q "Moved the source to the Recycle Bin" ||
  fail "the log: $(iconv -f GBK -t UTF-8 "$log" | tail -5)"
echo "ok: a row whose output is its own source keeps its file, out of the Recycle Bin"
close_program
