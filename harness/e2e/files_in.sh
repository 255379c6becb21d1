#!/usr/bin/env bash
# Files brought in other ways than Add, and the list kept between starts:
# - Add folder with and without subfolders lists the videos in name order, and
#   the subfolders choice is remembered;
# - the list comes back after a normal close and after the program is ended
#   from outside, rows and probed cells and all;
# - "Send to" with three files while a window is open: one window, three rows
#   more; an option and a missing path are named in a message;
# - two windows of one folder each keep their list, and the next start has both;
# - a tree of 20,000 files: the window keeps answering while it is listed
#   (showing the progress when that takes a while), and the full list names
#   what it left out.
source "$(dirname "$0")/lib.sh"
e2e_begin files_in

make_clip "$samples/pattern 320x240 2s.avi" 2 320x240
clip="$samples/pattern 320x240 2s.avi"
tree="$work/my videos"
mkdir -p "$tree/sub 9" "$tree/sub 10"
cp "$clip" "$tree/b clip.avi"
cp "$clip" "$tree/A clip.mkv"
echo notes >"$tree/notes.txt"
cp "$clip" "$tree/sub 9/c.avi"
cp "$clip" "$tree/sub 10/d.mp4"
make_program_folder "$work/Vexi Program"

rows() { drive count; }
names() { local r; for ((r = 0; r < $(rows); r++)); do drive cell "$r" 0; done | paste -sd '|'; }
wait_rows() {  # count
  drive wait 60 is "$1" count >/dev/null || fail "the list has $(rows) rows, not $1"
}
set_subfolders() {  # 1 or 0
  [[ $(drive checked "$IDC_ADD_SUBFOLDERS") == "$1" ]] || drive click "$IDC_ADD_SUBFOLDERS" >/dev/null
  [[ $(drive checked "$IDC_ADD_SUBFOLDERS") == "$1" ]] || fail "the subfolders box does not change"
}
kept_lists() { ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/VexiVideo/*.list* 2>/dev/null || true; }

# --- Add folder, without and with subfolders
start_program
set_subfolders 0
drive add-folder "$(win_path "$tree")" >/dev/null || fail "could not choose the folder"
wait_rows 2
[[ $(names) == "A clip.mkv|b clip.avi" ]] || fail "without subfolders: $(names)"
drive click "$IDC_CLEAR" >/dev/null
set_subfolders 1
drive add-folder "$(win_path "$tree")" >/dev/null || fail "could not choose the folder"
wait_rows 4
[[ $(names) == "A clip.mkv|b clip.avi|c.avi|d.mp4" ]] || fail "with subfolders: $(names)"
[[ $(drive cell 3 1) == 320 && $(drive cell 3 3) == "MPEG-4 Visual" ]] || fail "d.mp4 was not probed: width \"$(drive cell 3 1)\", codec \"$(drive cell 3 3)\""
echo "ok: Add folder lists $(names) with subfolders, the folder's own videos alone without"

# --- a normal close, then an end from outside
close_program
start_program keep
wait_rows 4
[[ $(names) == "A clip.mkv|b clip.avi|c.avi|d.mp4" && $(drive cell 3 3) == "MPEG-4 Visual" ]] ||
  fail "after a close the list is $(names)"
[[ $(drive checked "$IDC_ADD_SUBFOLDERS") == 1 ]] || fail "the subfolders choice was not remembered"
cp "$clip" "$work/late.avi"
touch "$work/marker"
add_file "$work/late.avi"
wait_kept_after "$work/marker"
kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""
start_program keep
wait_rows 5
[[ $(names) == "A clip.mkv|b clip.avi|c.avi|d.mp4|late.avi" ]] || fail "after a kill the list is $(names)"
echo "ok: the list came back after a normal close and after the program was ended from outside"

# --- Send to with three files while the window is open
for name in x y z; do cp "$clip" "$work/send $name.avi"; done
windows_before=$(drive main-windows | wc -l)
(cd "$program_dir" && exec "$wine" ./VexiVideo.exe "$(win_path "$work/send x.avi")" "$(win_path "$work/send y.avi")" \
   "$(win_path "$work/send z.avi")" >>"$work/program.log" 2>&1 </dev/null) &
sender=$!
own_pids+=("$sender")
wait_gone "$sender" 60 || fail "the copy started with files did not end"
wait_rows 8
[[ $(drive main-windows | wc -l) == "$windows_before" ]] || fail "a second window opened"
[[ $(drive cell 7 0) == "send z.avi" ]] || fail "the last row is $(drive cell 7 0)"
(cd "$program_dir" && exec "$wine" ./VexiVideo.exe -quit "$(win_path "$work/no such.avi")" \
   >>"$work/program.log" 2>&1 </dev/null) &
own_pids+=("$!")
read_message "$work/refused.txt" || fail "no message after the options"
grep -qF -- "-quit" "$work/refused.txt" && grep -qF "no such.avi" "$work/refused.txt" ||
  fail "the message does not name the option and the missing file: $(cat "$work/refused.txt")"
[[ $(rows) == 8 ]] || fail "the refused arguments changed the list"
echo "ok: three files sent to the open window joined its list, no second window; an option and a missing path were named"

# --- two windows of one folder keep a list each
mapfile -t before < <(drive main-windows)
(cd "$program_dir" && exec "$wine" ./VexiVideo.exe >>"$work/program.log" 2>&1 </dev/null) &
second_pid=$!
own_pids+=("$second_pid")
drive new-main 30 "${before[@]}" >/dev/null || true
# The first window shows the list of eight; the second starts with a list of its own, empty.
first="" second=""
for window in $(drive main-windows); do
  if [[ $(VEXI_DRIVER_WINDOW=$window drive count) == 8 ]]; then first=$window; else second=$window; fi
done
[[ -n $first && -n $second ]] || fail "no second window beside the first"
cp "$clip" "$work/second window.avi"
VEXI_DRIVER_WINDOW=$second drive add "$(win_path "$work/second window.avi")" >/dev/null || fail "could not add in the second window"
VEXI_DRIVER_WINDOW=$second drive close-main >/dev/null
wait_gone "$second_pid" 30 || fail "the second window did not end"
close_program
start_program keep
wait_rows 9
[[ $(drive cell 8 0) == "second window.avi" ]] || fail "the second window's list did not come back: $(names)"
[[ $(kept_lists | wc -l) == 1 ]] || fail "lists left behind: $(kept_lists)"
echo "ok: a second window of the folder kept its own list, and the next start has both"
close_program

# --- 20,000 files: responsive, progress shown, the full list names the rest
big="$work/big tree"
for ((f = 0; f < 100; f++)); do
  mkdir -p "$big/folder $f"
  for ((i = 0; i < 200; i++)); do : >"$big/folder $f/clip $i.avi"; done
done
make_program_folder "$work/Vexi Program 2"
set_ini_key "$settings" iNormNoDispVideoInfo 1
start_program
set_subfolders 1
# Until the list is full and says so, the window answers whenever it is asked
# (how soon is the machine's; a hung window would not); the progress, when the
# listing takes long enough to show it, is noted.
watched=$(drive add-folder "$(win_path "$big")" 300) || fail "the window hung while the big folder was listed: $watched"
read -r _ asked _ slowest _ progress <<<"$watched"
read_message "$work/full.txt" || fail "no message about the full list"
grep -qF "(+18985)" "$work/full.txt" || fail "the message does not count the files left out: $(head -3 "$work/full.txt")"
[[ $(rows) == 1000 ]] || fail "the list has $(rows) rows"
[[ $(drive cell 0 0) == "clip 0.avi" && $(drive cell 1 0) == "clip 1.avi" && $(drive cell 2 0) == "clip 2.avi" ]] ||
  fail "the first rows are not in name order"
echo "ok: 20,000 files listed; asked $asked times, the window answered within $slowest ms at the slowest;" \
  "progress seen: \"${progress:-none, the listing was quicker}\"; 1000 rows and the rest counted"
close_program
