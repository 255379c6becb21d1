#!/usr/bin/env bash
# A watched folder, with the real program, cmd.exe and encoder:
# - a file copied in slowly (in pieces, each sooner than the quiet time) is
#   taken only after it has stayed complete for the quiet time, and converts
#   whole; a .part file beside it is never taken;
# - the file renamed inside the folder, with a second notification, is not
#   taken again; nor after the program is restarted, while a new file is;
# - the folder removed pauses the watch (the window says so), brought back it
#   resumes, and what was converted before is not converted again;
# - an output folder inside the watched folder is refused with a message.
# The program is the test build whose watch waits seconds where the program
# waits minutes: 8 s of quiet time instead of 30, a look every 16 s instead of
# every minute.
source "$(dirname "$0")/lib.sh"
e2e_begin watch_folder

quiet=8  # the test build's quiet time, in seconds
make_clip "$samples/pattern 320x240 4s.avi" 4 320x240
clip="$samples/pattern 320x240 4s.avi"
watched="$work/watched in"
mkdir -p "$watched"
make_program_folder "$work/Vexi Program" "$win64/tests/VexiVideoQuickWatchProbe.exe"
set_ini_key "$settings" sNormWatchFolder "$(win_path "$watched")"
set_ini_key "$settings" iNormWatchSubfolders 0
rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/VexiVideo/*.watch

rows() { drive count; }
state() { drive text "$IDC_WATCH_STATE"; }
output_of() { echo "$output_dir/[zt]$1"; }
has_rows() { [[ $(rows) == "$1" ]]; }
state_is() { [[ $(state) == "$1"* ]]; }
# The waits, in the driver: within <seconds>, the list has <count> rows, row
# <row> is converted, the watch's state begins with <text>.
wait_rows() { drive wait "$1" is "$2" count >/dev/null; }  # seconds count
wait_converted() { drive wait "$1" is 已转换 cell "$2" 6 >/dev/null; }  # seconds row
wait_state() { drive wait "$1" starts "$2" text "$IDC_WATCH_STATE" >/dev/null; }  # seconds text

start_program
wait_state 30 "监视中：" || fail "the window does not show the watch: \"$(state)\""

# --- written in pieces, 2 s or more apart; a partial download beside it all along
cp "$clip" "$watched/episode 1.avi.part"
size=$(stat -c %s "$clip")
piece=$(((size + 5) / 6))
: >"$watched/slow.avi"
for i in 0 1 2 3 4 5; do
  dd if="$clip" bs="$piece" skip="$i" count=1 status=none >>"$watched/slow.avi"
  ((i < 5)) || break
  ! shows_within 2 not 0 count || fail "a file was taken while it was still being written: $(drive cell 0 0)"
done
cmp -s "$clip" "$watched/slow.avi" || fail "the pieces do not make the clip"
complete=$(date +%s)
wait_rows 90 1 || fail "the complete file was not taken"
taken=$(date +%s)
((taken - complete >= quiet - 1)) || fail "taken $((taken - complete)) s after it was complete, before the quiet time"
[[ $(drive cell 0 0) == slow.avi ]] || fail "the list took $(drive cell 0 0)"
wait_converted 120 0 || fail "the watched file was not converted: \"$(drive cell 0 6)\""
check_default_output "$(output_of slow.avi)" "$clip"
echo "ok: written in pieces, taken $((taken - complete)) s after it was complete, and converted whole"

# --- renamed inside the folder, and another change beside it: not taken again
stamp=$(stat -c %Y.%s "$(output_of slow.avi)")
mv "$watched/slow.avi" "$watched/slow renamed.avi"
echo notes >"$watched/notes.txt"
! shows_within $((quiet + 8)) not 1 count || fail "the renamed file was taken again: $(drive cell 1 0)"
has_rows 1 || fail "the renamed file was taken again: $(drive cell 1 0)"
echo "ok: renamed and notified again, not taken twice"

# --- restarted: the renamed file is known still, a new one is taken
close_program
start_program keep
cp "$clip" "$watched/fresh.avi"
wait_rows $((quiet + 60)) 2 || fail "after the restart the new file was not taken ($(rows) rows)"
[[ $(drive cell 1 0) == fresh.avi ]] || fail "after the restart the list took $(drive cell 1 0)"
wait_converted 120 1 || fail "fresh.avi was not converted: \"$(drive cell 1 6)\""
check_default_output "$(output_of fresh.avi)" "$clip"
! shows_within 3 not 2 count || fail "after the restart the list took $(drive cell 2 0)"
has_rows 2 || fail "after the restart the list took $(drive cell 2 0)"
[[ $(stat -c %Y.%s "$(output_of slow.avi)") == "$stamp" ]] || fail "the first file was converted again"
[[ ! -e $(output_of "slow renamed.avi") && ! -e $(output_of "episode 1.avi") ]] ||
  fail "an output for the renamed file or the partial download appeared"
echo "ok: restarted, the converted file was not taken again and a new one was; the .part file never was"

# --- the folder removed and brought back
mv "$watched" "$work/away"
wait_state 80 "监视暂停，无法访问：" || fail "a removed folder does not pause the watch: \"$(state)\""
echo "ok: removed, the window shows \"$(state)\""
mv "$work/away" "$watched"
wait_state 30 "监视中：" || fail "the folder brought back does not resume the watch: \"$(state)\""
cp "$clip" "$watched/after return.avi"
wait_rows $((quiet + 60)) 3 || fail "after the folder came back a new file was not taken"
wait_converted 120 2 || fail "after return.avi was not converted: \"$(drive cell 2 6)\""
! shows_within 3 not 3 count || fail "after the folder came back the list took $(drive cell 3 0)"
has_rows 3 || fail "after the folder came back the list took $(drive cell 3 0)"
[[ $(stat -c %Y.%s "$(output_of slow.avi)") == "$stamp" ]] || fail "the first file was converted again"
echo "ok: brought back, the watch resumed: a new file was converted, the ones known were not taken again"
close_program

# --- outputs inside the watched folder are refused
set_ini_key "$settings" sMainOutPath "$(win_path "$watched")"
clear_shared_profile
start_program
cp "$clip" "$watched/inside.avi"
read_message "$work/inside.txt" $((quiet + 70)) || fail "no message about the output folder inside the watched folder"
grep -qF "$(win_path "$watched")" "$work/inside.txt" || fail "the message does not name the folder: $(cat "$work/inside.txt")"
has_rows 0 || fail "a file was taken with the output folder inside the watched folder"
state_is "监视等待：" || fail "the window does not say the watch waits: \"$(state)\""
! wait_for 3 "an output inside the watched folder" test -e "$watched/[zt]inside.avi" 2>/dev/null ||
  fail "an output was written inside the watched folder"
[[ ! -e "$watched/[zt]inside.avi" ]] || fail "an output was written inside the watched folder"
echo "ok: an output folder inside the watched folder is refused with a message; the files wait"
close_program
