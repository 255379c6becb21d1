#!/usr/bin/env bash
# The user's application-data folder is full: the program's folder there is
# a small tmpfs of the test's own, holding the list kept before and a filler
# that takes the rest. Files added then cannot be kept: the window says so,
# once, and keeps the rows; with room made, the next change is kept, and the
# next start lists every file.
source "$(dirname "$0")/lib.sh"
e2e_begin kept_list_full

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
inputs="$work/in put"
mkdir -p "$inputs"
for n in 1 2 3 4 5 6; do cp "$samples/pattern 320x240 20s.avi" "$inputs/clip $n.avi"; done

make_program_folder "$work/Vexi Program"
start_program
add_file "$inputs/clip 1.avi"
close_program
data=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/VexiVideo | head -1)
[[ -d $data ]] || fail "no application-data folder of the program in the prefix"
saved="$work/data before"
cp -a "$data" "$saved"

small_drive "$data" 256k
cp -a "$saved/." "$data/"
head -c $((1024 * 1024)) /dev/zero >"$data/filler.bin" 2>/dev/null || true
echo "application data: $(df -B1 --output=avail "$data" | tail -1) bytes free"

start_program keep
[[ $(drive count) == 1 ]] || fail "the list kept before did not come back: $(drive count) rows"
add_file "$inputs/clip 2.avi"
add_file "$inputs/clip 3.avi"
read_message "$work/told" || fail "the window did not say that the list cannot be saved"
cat "$work/told"
grep -qF "无法保存文件列表" "$work/told" || fail "the window said: $(cat "$work/told")"
add_file "$inputs/clip 4.avi"
! told=$(message_within 3) || fail "told a second time: $told"
[[ $(drive count) == 4 ]] || fail "the window holds $(drive count) rows, not 4"
echo "ok: told once that the list cannot be saved; the rows stay in the window"

rm "$data/filler.bin"
add_file "$inputs/clip 5.avi"
close_program
start_program keep
[[ $(drive count) == 5 ]] || fail "after room was made the next start lists $(drive count) rows, not 5"
[[ -z $(drive message-text) ]] || fail "a message after room was made: $(drive message-text)"
echo "ok: with room made the next change was kept whole"
close_program
