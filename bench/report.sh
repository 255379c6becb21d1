#!/usr/bin/env bash
# Turns the figures of one benchmark run (results/figures.txt: "key median min max")
# into the Markdown table of bench/results/latest.md, with the machine it ran on.
set -uo pipefail
results=$1
figures=$results/figures.txt
[[ -f $figures ]] || : >"$figures"

value() { awk -v key="$1" -v n="${2:-2}" '$1 == key { v = $n } END { if (v != "") print v }' "$figures"; }
spread() {
  local m lo hi
  m=$(value "$1" 2); lo=$(value "$1" 3); hi=$(value "$1" 4)
  [[ -n $m ]] || { echo "not measured"; return; }
  if [[ -n $lo ]]; then echo "$m ($lo–$hi)"; else echo "$m"; fi
}
# met <key> <op> <limit>: "yes", "no" or "–" when not measured.
met() {
  local m
  m=$(value "$1" 2)
  [[ -n $m ]] || { echo "–"; return; }
  awk -v m="$m" -v op="$2" -v limit="$3" 'BEGIN { ok = (op == "<=") ? (m <= limit) : (m >= limit); print ok ? "yes" : "no" }'
}

# difference <key> <key>: the first median less the second, or "not measured".
difference() {
  local a b
  a=$(value "$1" 2); b=$(value "$2" 2)
  [[ -n $a && -n $b ]] || { echo "not measured"; return; }
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4g\n", a - b }'
}
# met_difference <key> <key> <limit>: whether the first median is at most `limit` above the second.
met_difference() {
  local d
  d=$(difference "$1" "$2")
  [[ $d != "not measured" ]] || { echo "–"; return; }
  awk -v d="$d" -v limit="$3" 'BEGIN { print d <= limit ? "yes" : "no" }'
}

# net_growth <key> <key> <key> <key>: the growth from the second to the first less
# the growth from the fourth to the third, or "not measured".
net_growth() {
  local a b c d
  a=$(value "$1" 2); b=$(value "$2" 2); c=$(value "$3" 2); d=$(value "$4" 2)
  [[ -n $a && -n $b && -n $c && -n $d ]] || { echo "not measured"; return; }
  awk -v a="$a" -v b="$b" -v c="$c" -v d="$d" 'BEGIN { printf "%.4g\n", (a - b) - (c - d) }'
}
met_net_growth() {
  local n
  n=$(net_growth "$1" "$2" "$3" "$4")
  [[ $n != "not measured" ]] || { echo "–"; return; }
  awk -v n="$n" -v limit="$5" 'BEGIN { print n <= limit ? "yes" : "no" }'
}

# per_file <key> <key> <files>: the difference of the medians shared out over `files`.
per_file() {
  local d
  d=$(difference "$1" "$2")
  [[ $d != "not measured" ]] || { echo "$d"; return; }
  awk -v d="$d" -v n="$3" 'BEGIN { printf "%.3g\n", d / n }'
}
met_per_file() {
  local each
  each=$(per_file "$1" "$2" "$3")
  [[ $each != "not measured" ]] || { echo "–"; return; }
  awk -v each="$each" -v limit="$4" 'BEGIN { print each <= limit ? "yes" : "no" }'
}

cat <<EOT
## Benchmark results

$(date -u '+%Y-%m-%d %H:%M UTC'); $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), \
$(free -m | awk '/^Mem:/ { print $2 " MB" }'), $(/usr/lib/wine/wine64 --version 2>/dev/null), \
load average before the run $(cat "$results/load.txt" 2>/dev/null || echo "unknown").
Medians of repeated runs, with the lowest and highest in brackets; each ratio is taken within one repetition.

| # | Figure | Measured | Goal | Met |
|---|---|---|---|---|
| 1 | Batch overhead: program's run / same script run directly | $(spread batch_ratio) | ≤ 1.03 | $(met batch_ratio "<=" 1.03) |
|   | program's run, ms (16 clips) | $(spread batch_program_ms) | | |
|   | direct run, ms | $(spread batch_direct_ms) | | |
|   | the interpreter's lifetime, ms: in the program's run / in the direct run | $(value batch_program_interpreter_ms) / $(value batch_direct_interpreter_ms) | | |
|   | the check of the 16 outputs, % of the program's run (timed by the program, same runs) | $(spread batch_check_percent) | ≤ 1 | $(met batch_check_percent "<=" 1) |
|   | the check of the 16 outputs, ms | $(spread batch_check_ms) | | |
| 2 | Own CPU during a run, % of the encoder's CPU | $(spread cpu_percent) | ≤ 1 | $(met cpu_percent "<=" 1) |
|   | program CPU ms / encoder CPU ms / run ms | $(value cpu_program_ms) / $(value cpu_encoder_ms) / $(value cpu_run_ms) | run ≥ 60000 | $(met cpu_run_ms ">=" 60000) |
|   | the same with two files at once, % | $(spread cpu2_percent) | ≤ 1 | $(met cpu2_percent "<=" 1) |
|   | program CPU ms / encoders' CPU ms / run ms, two at once | $(value cpu2_program_ms) / $(value cpu2_encoder_ms) / $(value cpu2_run_ms) | run ≥ 60000 | $(met cpu2_run_ms ">=" 60000) |
| 3 | Probe, native, 200 files: probe time / mediainfo command line time | $(spread probe_ratio) | ≤ 1 | $(met probe_ratio "<=" 1) |
|   | ms per file: probe / mediainfo | $(value probe_ms_per_file) / $(value mediainfo_ms_per_file) | | |
|   | Add of 200 files under Wine (Wine's DirectShow off) / native probe time | $(spread add200_over_probe) | ≤ 1.5 | $(met add200_over_probe "<=" 1.5) |
|   | Add of 200 files under Wine, ms (DirectShow off) | $(spread add200_ms) | | |
|   | Add of 200 files under Wine with Wine's DirectShow, ms (one run) | $(value add200_directshow_ms) | | |
|   | Add of a folder holding the 200 files / the Add dialog with the same 200 files | $(spread folder_add_ratio) | ≤ 1.1 | $(met folder_add_ratio "<=" 1.1) |
|   | ms: Add folder / Add dialog | $(value folder_add_ms) / $(value folder_dialog_ms) | | |
| 4 | Stop to controls enabled, ms | $(spread stop_enabled_ms) | ≤ 1950 | $(met stop_enabled_ms "<=" 1950) |
|   | Stop to no process of the run left, ms | $(spread stop_gone_ms) | ≤ 1950 | $(met stop_gone_ms "<=" 1950) |
| 5 | Peak working set with $(value memory_rows) listed files, kB | $(value memory_listed_kb) | | |
|   | the same for: minimal dialog / program empty / with one file | $(value memory_minimal_kb) / $(value memory_empty_kb) / $(value memory_first_kb) | | |
|   | the program empty less the minimal dialog, kB | $(difference memory_empty_kb memory_minimal_kb) | ≤ 4096 | $(met_difference memory_empty_kb memory_minimal_kb 4096) |
|   | memory a listed file, from the first file of every kind (40 files, one of each sample) to 1000, kB / kB a file | $(difference memory_kinds_listed_kb memory_kinds_kb) / $(per_file memory_kinds_listed_kb memory_kinds_kb 960) | ≤ 2 a file | $(met_per_file memory_kinds_listed_kb memory_kinds_kb 960 2) |
|   | $(value memory_rows) listed files less one file, kB | $(difference memory_listed_kb memory_first_kb) | | |
|   | the media library alone, natively (the program's probe without Wine or the window): peak with 1 / 40 / 1000 of the files, kB | $(value memory_native_1_kb) / $(value memory_native_40_kb) / $(value memory_native_1000_kb) | | |
|   | $(value memory_rows) listed files less one file, net of the media library's own native growth from 1 to 1000 files, kB | $(net_growth memory_listed_kb memory_first_kb memory_native_1000_kb memory_native_1_kb) | ≤ 2048 | $(met_net_growth memory_listed_kb memory_first_kb memory_native_1000_kb memory_native_1_kb 2048) |
|   | with 200 files, Wine's DirectShow on | $(value add200_directshow_peak_kb) | | |
| 6 | Start-up: program / the program's main window alone (its template shown by the minimal dialog program) | $(spread startup_over_window) | ≤ 1.15 | $(met startup_over_window "<=" 1.15) |
|   | program / minimal dialog program | $(spread startup_ratio) | | |
|   | the program's main window alone / minimal dialog program | $(spread startup_window_ratio) | | |
|   | ms: program / minimal / main window alone | $(value startup_program_ms) / $(value startup_minimal_ms) / $(value startup_window_ms) | | |
| 7 | Several files at once, 16 clips of 2–30 s: 2 at once / 1 at once | $(spread lanes2_ratio) | | |
|   | the same encoder command lines natively, longest first: 2 at once / 1 at once (\`xargs -P2\` / \`-P1\`) | $(spread lanes2_native_ratio) | | |
|   | the program's ratio less the native one | $(difference lanes2_ratio lanes2_native_ratio) | ≤ 0.04 | $(met_difference lanes2_ratio lanes2_native_ratio 0.04) |
|   | native run ms: 1 / 2 at once | $(value lanes_native_ms 2) / $(value lanes_native_ms 5) | | |
|   | 3 at once / 2 at once | $(spread lanes3_over_2) | ≤ 1.05 | $(met lanes3_over_2 "<=" 1.05) |
|   | 4 at once / 2 at once | $(spread lanes4_over_2) | ≤ 1.05 | $(met lanes4_over_2 "<=" 1.05) |
|   | run ms: 1 / 2 / 3 / 4 at once | $(value lanes1_ms) / $(value lanes2_ms) / $(value lanes3_ms) / $(value lanes4_ms) | | |
|   | out of the box (the shipped settings: one file a processor) / the same lines natively, \`xargs -P$(nproc)\` | $(spread lanes_default_over_native) | ≤ 1.10 | $(met lanes_default_over_native "<=" 1.10) |
|   | run ms: out of the box / natively, \`xargs -P$(nproc)\` | $(spread lanes_default_ms) / $(spread lanes_native_all_ms) | | |
|   | beside it, one at a time / the same lines natively one at a time (\`xargs -P1\`) | $(spread lanes1_over_native1) | | |
|   | out of the box / its lane scripts run directly, each by its own cmd.exe under Wine, all at once | $(spread lanes_default_over_direct) | | |
|   | run ms of the lane scripts run directly under Wine | $(spread lanes_direct_ms) | | |
| 8 | Watching a folder of $(value watch_files) files, nothing changing: what it adds to the program and the Wine server it asks, % of one core a minute | $(spread watch_cost_percent) | ≤ 0.5 | $(met watch_cost_percent "<=" 0.5) |
|   | program / Wine server, %: watching / not watching | $(value watch_percent) / $(value watch_server_percent); $(value idle_percent) / $(value idle_server_percent) | | |
|   | one full look at the folder (the minute's), ms | $(spread watch_scan_ms) | | |
EOT
