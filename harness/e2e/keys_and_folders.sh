#!/usr/bin/env bash
# What a newcomer meets first, with the real program: Enter typed in the output
# folder box, the mark box or on the list leaves the program open, and Enter in
# Settings keeps the typed bitrate; the output folder and mark typed into the
# boxes come back after Close; Ctrl+A selects every row and Delete removes the
# selected ones. Start on an empty list says to add videos first; a missing
# output folder is made only when the user agrees (No runs nothing), and a
# folder the program cannot write in is named and runs nothing. While a file
# converts, its row's result cell shows its progress; at the end the encoding
# box is empty and the summary names where the outputs went.
source "$(dirname "$0")/lib.sh"
e2e_begin keys_and_folders

VK_RETURN=13
VK_DELETE=46
VK_A=65

make_clip "$samples/pattern 320x240 60s.avi" 60 320x240
make_clip "$samples/pattern 320x240 120s.avi" 120 320x240
inputs="$work/in put"
mkdir -p "$inputs"
# The one converted lasts long enough to be seen converting on a machine busy with other tests.
cp "$samples/pattern 320x240 120s.avi" "$inputs/one.avi"
for name in two three; do cp "$samples/pattern 320x240 60s.avi" "$inputs/$name.avi"; done
make_program_folder "$work/Vexi Program"
start_program

# --- Enter never closes the program
for id in "$IDC_OUTPATH" "$IDC_SAVEFLAG" "$IDC_FILELIST"; do
  drive key "$id" "$VK_RETURN" >/dev/null
  ! shows_within 0.5 is "" main-windows || fail "Enter in control $id closed the main window"
  kill -0 "$program_pid" 2>/dev/null && drive wait-main 5 >/dev/null || fail "Enter in control $id closed the program"
done
echo "ok: Enter in the output folder box, the mark box and on the list leaves the program open"

# --- Enter in Settings is OK and keeps what was typed
drive click "$IDC_SETTING" >/dev/null
drive wait 10 not "" dialog-text "$IDC_VIDEO_BITRATE" "$IDC_VIDEO_BITRATE" >/dev/null || true
drive dialog-set-text "$IDC_VIDEO_BITRATE" "$IDC_VIDEO_BITRATE" 450 >/dev/null || fail "the settings did not open"
drive dialog-key "$IDC_VIDEO_BITRATE" "$IDC_VIDEO_BITRATE" "$VK_RETURN" >/dev/null
drive wait 10 is "" dialog-text "$IDC_VIDEO_BITRATE" "$IDC_VIDEO_BITRATE" >/dev/null || fail "Enter did not close the settings"
drive click "$IDC_SETTING" >/dev/null
bitrate=$(drive wait 10 not "" dialog-text "$IDC_VIDEO_BITRATE" "$IDC_VIDEO_BITRATE") || true
drive dialog-click "$IDC_VIDEO_BITRATE" "$IDC_SETTING_CANCEL" >/dev/null
[[ $bitrate == 450 ]] || fail "after Enter the settings show bitrate $bitrate, not the typed 450"
echo "ok: Enter in Settings kept the typed bitrate"

# --- Start on an empty list says what to do
drive click "$IDC_START" >/dev/null
read_message "$work/empty" || fail "Start on an empty list said nothing"
grep -qF "请先用「增加」或「增加文件夹...」加入视频" "$work/empty" || fail "Start on an empty list said: $(cat "$work/empty")"
[[ ! -e $program_dir/VexiConvert.bat ]] || fail "Start on an empty list wrote a script"
echo "ok: Start on an empty list: $(cat "$work/empty")"

# --- Ctrl+A and Delete
for name in one two three; do add_file "$inputs/$name.avi"; done
drive key "$IDC_FILELIST" "$VK_A" ctrl >/dev/null
drive key "$IDC_FILELIST" "$VK_DELETE" >/dev/null
[[ $(drive count) == 0 ]] || fail "Ctrl+A and Delete left $(drive count) rows"
for name in one two three; do add_file "$inputs/$name.avi"; done
drive key "$IDC_FILELIST" "$VK_DELETE" >/dev/null  # nothing selected: nothing goes
[[ $(drive count) == 3 ]] || fail "Delete without a selection left $(drive count) rows"
echo "ok: Ctrl+A selected every row and Delete removed them; Delete without a selection removes nothing"
drive click "$IDC_CLEAR" >/dev/null
add_file "$inputs/one.avi"

# --- A missing output folder: No runs nothing, Yes makes it
missing="$work/new folder/deeper"
drive set-text "$IDC_OUTPATH" "$(win_path "$missing")" >/dev/null
drive click "$IDC_START" >/dev/null
drive answer 30 "$IDNO" >"$work/missing" || fail "no question about the missing output folder"
grep -qF "输出文件夹不存在。要创建它吗？" "$work/missing" && grep -qF "$(win_path "$missing")" "$work/missing" ||
  fail "asked: $(cat "$work/missing")"
! told=$(message_within 1) || fail "No was followed by a message: $told"
[[ ! -e $missing && $(drive enabled "$IDC_START") == 1 ]] || fail "No made the folder or started a run"

# --- A folder the program cannot write in: said, and nothing runs
# Read-only for this user; for root (who may write anywhere) immutable too.
read_only="$work/read only"
mkdir -p "$read_only"
chmod 555 "$read_only"
writable_again() { chattr -i "$read_only" 2>/dev/null || true; chmod 755 "$read_only"; }
trap 'writable_again; e2e_end' EXIT
((EUID != 0)) || chattr +i "$read_only" || fail "could not make the folder read-only for root"
drive set-text "$IDC_OUTPATH" "$(win_path "$read_only")" >/dev/null
drive click "$IDC_START" >/dev/null
read_message "$work/readonly" || fail "nothing said about the folder that cannot be written"
writable_again
grep -qF "无法在输出文件夹中写入文件" "$work/readonly" || fail "said: $(cat "$work/readonly")"
! shows_within 1 is 0 enabled "$IDC_START" || fail "a run started into a folder that cannot be written"
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "a run started into a folder that cannot be written"
echo "ok: a read-only output folder: $(tr '\n' ' ' <"$work/readonly")"

# --- Yes makes the folder; the converting row shows its progress; the run's end
drive set-text "$IDC_OUTPATH" "$(win_path "$missing")" >/dev/null
drive click "$IDC_START" >/dev/null
drive answer 30 "$IDYES" >/dev/null || fail "no question about the missing output folder"
progress=$(drive wait 60 matches '^[1-9][0-9]? %$' cell 0 6) || true
[[ $progress =~ ^[1-9][0-9]?\ %$ ]] || fail "the converting row's result cell shows \"$progress\""
[[ $(drive marked 0) == 1 ]] || fail "the converting row is not marked"
echo "ok: the converting row was marked and its result cell showed \"$progress\""
drive wait 60 is 1 enabled "$IDC_START" >/dev/null || true
read_message "$work/summary" || fail "no summary"
[[ $(drive cell 0 6) == 已转换 && $(drive marked 0) == 0 ]] || fail "the row shows \"$(drive cell 0 6)\" after the run, marked $(drive marked 0)"
[[ -z $(drive text "$IDC_ENCODEINFO") ]] || fail "the encoding box still shows \"$(drive text "$IDC_ENCODEINFO")\""
grep -qF "输出文件夹：$(win_path "$missing")" "$work/summary" || fail "the summary does not say where: $(cat "$work/summary")"
check_default_output "$missing/[zt]one.avi" "$inputs/one.avi"
echo "ok: Yes made the missing folder and the run wrote there; the summary: $(tr '\n' ' ' <"$work/summary")"

# --- The boxes come back after Close
elsewhere="$work/else where"
mkdir -p "$elsewhere"
drive set-text "$IDC_OUTPATH" "$(win_path "$elsewhere")" >/dev/null
drive set-text "$IDC_SAVEFLAG" "[mine]" >/dev/null
close_program
start_program keep
[[ $(drive text "$IDC_OUTPATH") == "$(win_path "$elsewhere")" && $(drive text "$IDC_SAVEFLAG") == "[mine]" ]] ||
  fail "after Close the boxes show \"$(drive text "$IDC_OUTPATH")\" and \"$(drive text "$IDC_SAVEFLAG")\""
echo "ok: the output folder and the mark came back after Close"
close_program
