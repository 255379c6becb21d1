#!/usr/bin/env bash
# In free mode, Generate command line writes the script, as golden/VexiConvert.bat
# holds it, and opens it in Notepad; Run command line then runs that script,
# chosen in the file dialog, to the same outputs as Start. A script in a folder
# without the encoder runs not, and a message says where the encoder must be.
source "$(dirname "$0")/lib.sh"
e2e_begin generate

# Compares a script the program wrote with a golden one, byte for byte, once
# the golden's @WORK@ stands for this test's folder as the script writes it:
# in code page 936 with its percent signs doubled.
expect_golden_script() {  # script golden
  local folder golden expected=$work/expected.bat
  folder=$(win_path "$work" | iconv -f UTF-8 -t GBK) || fail "the work folder has no code page 936 name"
  golden=$(<"$2")
  LC_ALL=C printf '%s' "${golden//@WORK@/${folder//%/%%}}" >"$expected"
  cmp -s "$expected" "$1" ||
    fail "$1 is not the golden script: $(diff <(iconv -f GBK -t UTF-8 "$expected") <(iconv -f GBK -t UTF-8 "$1"))"
}

make_clip "$samples/pattern 176x144 5s.avi" 5 176x144
make_clip "$samples/pattern 320x240 6s.avi" 6 320x240
mkdir -p "$work/in put"
first="$work/in put/first (1).avi"
second="$work/in put/second & last.avi"
cp "$samples/pattern 176x144 5s.avi" "$first"
cp "$samples/pattern 320x240 6s.avi" "$second"

make_program_folder "$work/Vexi Program"
set_ini_key "$settings" iOtherEnableVexiPlayer 0
start_program
add_file "$first"
add_file "$second"
for id in "$IDC_GENERATE" "$IDC_RUNSCRIPT"; do
  [[ $(drive enabled "$id") == 1 ]] || fail "button $id is off in free mode"
done

run_and_watch "$IDC_START" "$work/watch-start.log" 300
outputs() { (cd "$output_dir" && md5sum -- *.avi); }
by_start=$(outputs)
[[ $(wc -l <<<"$by_start") == 2 ]] || fail "Start made: $by_start"
rm -f "$output_dir"/*.avi

drive click "$IDC_GENERATE" >/dev/null
drive wait 20 is 1 has-window Notepad >/dev/null || fail "Generate command line opened no Notepad"
drive close-window Notepad >/dev/null
script="$program_dir/VexiConvert.bat"
expect_golden_script "$script" "$(dirname "$0")/golden/VexiConvert.bat"
echo "ok: Generate command line wrote the golden script and opened it in Notepad"

drive click "$IDC_RUNSCRIPT" >/dev/null
drive choose "$(win_path "$script")" >/dev/null || fail "no file dialog for Run command line"
drive watch "$(win_path "$work/watch-run.log")" 300 >/dev/null || fail "the chosen script's run did not end"
read_message "$work/run-summary" || fail "no summary after the chosen script's run"
grep -q "2 个已转换，0 个失败" "$work/run-summary" || fail "summary: $(cat "$work/run-summary")"
by_run=$(outputs)
[[ $by_run == "$by_start" ]] || fail "Run command line made other outputs: $by_run (Start: $by_start)"
echo "ok: Run command line ran the generated script to the same outputs:"
sed 's/^/  /' <<<"$by_run"

rm -f "$output_dir"/*.avi
mkdir -p "$work/no encoder"
cp "$script" "$work/no encoder/copy.bat"
drive click "$IDC_RUNSCRIPT" >/dev/null
drive choose "$(win_path "$work/no encoder/copy.bat")" >/dev/null || fail "no file dialog for Run command line"
read_message "$work/no-encoder" 20 || fail "no message for the missing encoder"
grep -qF "mencoder.exe" "$work/no-encoder" && grep -qF "$(win_path "$work/no encoder")" "$work/no-encoder" ||
  fail "the message does not say where mencoder.exe must be: $(cat "$work/no-encoder")"
[[ $(drive enabled "$IDC_START") == 1 ]] || fail "a script without the encoder beside it started a run"
[[ -z $(ls "$output_dir") ]] || fail "a script without the encoder beside it made outputs"
echo "ok: a script whose folder has no encoder does not run, and the message says: $(cat "$work/no-encoder")"

close_program
