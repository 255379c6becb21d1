#!/usr/bin/env bash
# A batch of several runs goes to its end however it is watched. The test
# build whose check refuses each output once gives every file a second try in
# a following run; a file added during the first run waits for the run that
# follows. A second window of the program folder shows the run; then the
# first window is closed with "No" (finish in the background). The batch's
# following runs come all the same: every file is converted whole, with its
# second try, and the program ends after its last run. The second window
# shows the batch until its last run has ended, not only its first run. The
# same batch closed to the background with no other window goes on to its end too.
source "$(dirname "$0")/lib.sh"
e2e_begin batch_in_background

make_clip "$samples/pattern 320x240 60s.avi" 60 320x240
make_clip "$samples/pattern 176x144 5s.avi" 5 176x144
inputs="$work/in put"
mkdir -p "$inputs"
for name in one two; do cp "$samples/pattern 320x240 60s.avi" "$inputs/$name.avi"; done
cp "$samples/pattern 176x144 5s.avi" "$inputs/added.avi"
output_of() { echo "$output_dir/[zt]$(basename "$1")"; }
file_sections() { log_text | grep -c "^=== File " || true; }

# Starts the program on two files and adds a third while the run is paused:
# held still meanwhile, so that what follows comes during the first run.
start_paused_and_add() {
  start_program
  for name in one two; do add_file "$inputs/$name.avi"; done
  drive click "$IDC_START" >/dev/null
  wait_enabled "$IDC_PAUSE"
  drive click "$IDC_PAUSE" >/dev/null
  add_file "$inputs/added.avi"
}

make_program_folder "$work/Vexi Program" "$win64/tests/VexiVideoSecondTryProbe.exe"
start_paused_and_add
[[ $(drive cell 2 6) == 等待中 ]] || fail "the added row shows \"$(drive cell 2 6)\""
first_window=$(drive main-windows)
start_copy
[[ $(in_window "$copy_window" enabled "$IDC_START") == 0 && $(in_window "$copy_window" enabled "$IDC_STOP") == 1 ]] ||
  fail "the second window does not show the run"
in_window "$first_window" click "$IDC_PAUSE" >/dev/null
in_window "$first_window" close-main >/dev/null
in_window "$first_window" answer 30 "$IDNO" >/dev/null || fail "closing during the run asked nothing"
echo "ok: the first window closed to the background during the batch's first run; the second window shows the run"

# The second window shows the batch until its last run has ended: once its
# Start is on again, no file of the batch starts any more.
shown_until=""
in_window "$copy_window" wait 300 is 1 enabled "$IDC_START" >/dev/null && shown_until=$(file_sections)
[[ -n $shown_until ]] || fail "the second window still shows a run after 300 s"
wait_gone "$program_pid" 300 || fail "the program did not end after its batch"
program_pid=""
[[ $(file_sections) == 6 ]] || fail "the batch converted $(file_sections) files, not 3 twice: $(log_text | grep '^=== File ')"
[[ $shown_until == 6 ]] || fail "the second window stopped showing the batch after $shown_until of its 6 files"
echo "ok: the second window showed the batch to its last run"
[[ $(log_text | grep -c "^Second try of ") == 3 ]] || fail "not one second try each: $(log_text | grep "^Second try of " || true)"
for name in one two added; do check_default_output "$(output_of "$inputs/$name.avi")" "$inputs/$name.avi"; done
grep -q ' -demuxer lavf -mc 1$' "$program_dir/VexiConvert.bat" || fail "the last script holds no second try"
echo "ok: in the background the batch went on to its end: the waiting row and every second try converted, then the program ended"
in_window "$copy_window" click "$IDC_CLOSE" >/dev/null
wait_gone "$copy_pid" 30 || fail "the copy did not end"

# --- the same with no other window: the batch goes on to its end, then the program ends
rm -f "$output_dir"/*.avi
start_paused_and_add
drive click "$IDC_PAUSE" >/dev/null
drive close-main >/dev/null
drive answer 30 "$IDNO" >/dev/null || fail "closing during the run asked nothing"
wait_gone "$program_pid" 300 || fail "the program did not end after its batch"
program_pid=""
[[ $(file_sections) == 6 && $(log_text | grep -c "^Second try of ") == 3 ]] ||
  fail "alone in the background the batch converted $(file_sections) files: $(log_text | grep '^=== File\|^Second try')"
for name in one two added; do check_default_output "$(output_of "$inputs/$name.avi")" "$inputs/$name.avi"; done
echo "ok: alone in the background too, the batch went on to its end and the program ended"
