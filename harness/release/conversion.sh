#!/usr/bin/env bash
# A Windows user's first conversion with the release: the win64 archive
# unpacked into a new folder of a fresh Wine prefix, the encoder put beside the
# program (here the bridge to the host's mencoder: its placeholder
# mencoder.exe, and its Wine side on WINEDLLPATH), the program started by a user
# whose display language is English, one clip added and converted through the
# window with the shipped settings; the output checked with mediainfo.
source "$(dirname "$0")/lib.sh"
release_begin release_conversion
export LC_ALL=C  # English display language, code page 1252

unpack_release "$work/Downloads/Vexi Video"
[[ -f $bridges/mencoder.exe && -f ${WINEDLLPATH:-}/mencoder.exe.so ]] ||
  fail "the encoder bridge was not built (see harness/)"
cp "$bridges/mencoder.exe" "$app_dir/"
clip="$work/My Videos/holiday clip.avi"
make_clip "$samples/release clip 320x240 4s.avi" 4 320x240
mkdir -p "$(dirname "$clip")"
cp "$samples/release clip 320x240 4s.avi" "$clip"

program_dir=$app_dir
start_program
# No language named in the shipped settings: English.txt, for this user.
[[ $(drive text "$IDC_START") == Start && $(drive text "$IDC_SETTING") == Settings... ]] ||
  fail "the window is not in English: Start shows \"$(drive text "$IDC_START")\""
echo "ok: the program started in English"

add_file "$clip"
run_and_watch "$IDC_START" "$work/watch.log" 120
# No output folder in the shipped settings: the output goes beside the clip.
check_default_output "$(dirname "$clip")/[zt]holiday clip.avi" "$clip"
close_program
