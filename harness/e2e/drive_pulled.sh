#!/usr/bin/env bash
# The output drive pulled in the middle of a batch: a tmpfs mounted on the
# test's own output folder, unmounted lazily (as a stick pulled out: the
# files open on it stay open, the folder is gone) while the second of three
# files converts. The run ends; the first file, complete when it ended, stays
# converted; the others fail, and the summary and the log say that the
# output folder can no longer be reached.
# Needs each file judged at its own end (the output check), which this test
# does not build: register it in CMakeLists.txt once that is merged.
source "$(dirname "$0")/lib.sh"
e2e_begin drive_pulled

make_clip "$samples/pattern 320x240 20s.avi" 20 320x240
make_clip "$samples/pattern 320x240 180s.avi" 180 320x240
inputs="$work/in put"
mkdir -p "$inputs"
cp "$samples/pattern 320x240 20s.avi" "$inputs/first.avi"
cp "$samples/pattern 320x240 180s.avi" "$inputs/second.avi"
cp "$samples/pattern 320x240 20s.avi" "$inputs/third.avi"
output_of() { echo "$output_dir/[zt]$1.avi"; }

make_program_folder "$work/Vexi Program"
mount -t tmpfs -o size=64m vexi-e2e-stick "$output_dir" || fail "could not mount a tmpfs on $output_dir (the test runs as root)"
unmount_stick() {
  local status=$?
  umount "$output_dir" 2>/dev/null || umount -l "$output_dir" 2>/dev/null || true
  set +e
  (exit $status)
  e2e_end
}
trap unmount_stick EXIT

start_program
for name in first second third; do add_file "$inputs/$name.avi"; done
drive click "$IDC_START" >/dev/null
for _ in $(seq 600); do
  [[ -s $(output_of second) ]] && break
  sleep 0.1
done
[[ -s $(output_of second) ]] || fail "the second file never began converting"
check_default_output "$(output_of first)" "$inputs/first.avi"
umount -l "$output_dir" || fail "could not pull the stick"
echo "pulled while the second file converted"

drive watch "$(win_path "$work/pulled.log")" 120 >/dev/null || fail "the run did not end after the drive was pulled"
read_message "$work/pulled.summary" || fail "no summary after the run"
cat "$work/pulled.summary"
grep -q "1 个已转换，2 个失败，0 个已跳过" "$work/pulled.summary" || fail "summary: $(cat "$work/pulled.summary")"
[[ $(drive cell 0 6) == 已转换 ]] || fail "the first row shows \"$(drive cell 0 6)\""
iconv -f GBK -t UTF-8 "$program_dir/VexiConvert.log" | grep -qF "the output folder can no longer be reached" ||
  fail "the log gives no reason"
echo "ok: the pulled drive ended the run; the file complete before stayed converted; the reason is given"
close_program
