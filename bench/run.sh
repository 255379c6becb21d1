#!/usr/bin/env bash
# Runs the benchmarks on a built tree and writes the results. Called by
# scripts/bench.sh, which builds first; needs the build folder's win64/ (the
# program and the driver), VexiVideo/ (the program folder with the bridges'
# placeholders), native/bridges/dlls and the native bench tools.
#   bench/run.sh [--quick] [figures...]   figures: startup probe folder memory batch cpu stop lanes watch (default: all)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEXI_BUILD_DIR:-$root/build}
export bench_native=${VEXI_BENCH_NATIVE:-$build/bench-native/bench}
export bench_work=$build/bench
runs=5
if [[ ${1:-} == --quick ]]; then runs=2; shift; fi
figures=("$@")
((${#figures[@]})) || figures=(startup probe folder memory batch cpu stop lanes watch)

source "$root/scripts/wine-env.sh"
source "$root/bench/lib.sh"
# A display and Wine prefix of the benchmark's own.
export WINEPREFIX=$bench_work/wineprefix
export WINEDLLPATH=${VEXI_BENCH_DLLPATH:-$WINEDLLPATH}
VEXI_HEADLESS=1
driver=$build/win64/bench/vexi_bench_driver.exe
minimal=$(bench_winpath "$build/win64/bench/vexi_bench_minimal.exe")
main_window=$(bench_winpath "$build/win64/bench/vexi_bench_window.exe")
results=$bench_work/results
rm -rf "$results"
mkdir -p "$results" "$bench_work/out"

# A program folder of the benchmark's own: the program's files and its
# default settings, so that a settings change elsewhere does not reach it.
app=$bench_work/app
rm -rf "$app"
cp -r "$build/VexiVideo" "$app"
# The program as the release archives ship it: without the debugging sections
# (mapped by Wine, they no longer count in the working set; read whole, they did).
x86_64-w64-mingw32-strip "$app/VexiVideo.exe" || exit 1
program=$(bench_winpath "$app/VexiVideo.exe")
out=$(bench_winpath "$bench_work/out")

# A copy of the program folder whose settings convert `count` files at once
# (the settings' list: 1, 2, 3, 4, 6, 8, one per core); prints the program's path.
app_at_once() {  # count
  local folder=$bench_work/app-at-once-$1 index
  index=$(awk -v n="$1" 'BEGIN { split("1 2 3 4 6 8", list, " "); for (i = 1; i <= 6; i++) if (list[i] == n) print i - 1 }')
  rm -rf "$folder"
  cp -r "$app" "$folder"
  sed -i "s/^iNormFilesAtOnce=[0-9]*/iNormFilesAtOnce=$index/" "$folder/VexiVideoSetting.ini"
  grep -q "^iNormFilesAtOnce=$index" "$folder/VexiVideoSetting.ini" || return 1
  bench_winpath "$folder/VexiVideo.exe"
}

cut -d" " -f1-3 /proc/loadavg >"$results/load.txt"
# The display comes with a window manager, as on any desktop (scripts/wine-env.sh):
# without one, Wine waits 2 s for every closed top-level window (the file dialog
# of each Add) to be acknowledged, which no user would see. It stops here if
# the window manager does not run.
vexi_wine_start || exit 1
cleanup() { bench_watch_stop; vexi_wine_stop; }
trap cleanup EXIT

# Wine's DirectShow (quartz with winegstreamer) is the probe's first source;
# "quartz=d" takes it away, as on a system without DirectShow.
without_directshow="$WINEDLLOVERRIDES;quartz=d"

ratio_stats() { awk "{ print \$$1 / \$$2 }" | bench_stats; }
column_stats() { awk "{ print \$$1 }" | bench_stats; }
record() { echo "$*" >>"$results/figures.txt"; }  # key value...

figure_startup() {
  echo "== start-up (launch to main window shown, against a minimal dialog program and the main window alone)"
  bench_wine "$results/startup.txt" "$driver" startup $((runs * 2)) "$program" "$minimal" "$main_window" || return 1
  grep '^startup ' "$results/startup.txt" >"$results/startup.rows"
  record startup_ratio "$(ratio_stats 3 4 <"$results/startup.rows")"
  record startup_window_ratio "$(ratio_stats 5 4 <"$results/startup.rows")"
  record startup_over_window "$(ratio_stats 3 5 <"$results/startup.rows")"
  record startup_program_ms "$(column_stats 3 <"$results/startup.rows")"
  record startup_minimal_ms "$(column_stats 4 <"$results/startup.rows")"
  record startup_window_ms "$(column_stats 5 <"$results/startup.rows")"
}

figure_probe() {
  echo "== probe (200 files of eight kinds: native probe against the mediainfo command line; the Add under Wine)"
  local dir=$bench_work/samples/probe200 i t0 t1 t2
  bench_make_listing "$dir" 200 copy
  mapfile -t paths <"$dir/paths.txt"
  : >"$results/probe.rows"
  for ((i = 0; i < runs * 2; i++)); do
    t0=$(date +%s%N)
    "$bench_native/vexi_bench_probe" "$dir/paths.txt" >"$results/probe.last" || return 1
    t1=$(date +%s%N)
    mediainfo "${paths[@]}" >/dev/null || return 1
    t2=$(date +%s%N)
    echo "probe $i $(((t1 - t0) / 1000)) $(((t2 - t1) / 1000))" >>"$results/probe.rows"
  done
  record probe_ratio "$(ratio_stats 3 4 <"$results/probe.rows")"
  record probe_ms_per_file "$(awk '{ print $3 / 1000 / 200 }' "$results/probe.rows" | bench_stats)"
  record mediainfo_ms_per_file "$(awk '{ print $4 / 1000 / 200 }' "$results/probe.rows" | bench_stats)"
  local probe_ms
  probe_ms=$(awk '{ print $3 / 1000 }' "$results/probe.rows" | bench_stats | cut -d' ' -f1)

  # Adding the same 200 files through the program's Add under Wine, without
  # and (once: it takes minutes) with Wine's DirectShow.
  local names winfolder
  winfolder=$(bench_winpath "$dir/files")
  names=$(bench_winpath "$dir/names.txt")
  : >"$results/add.rows"
  for ((i = 0; i < runs; i++)); do
    WINEDLLOVERRIDES=$without_directshow bench_wine "$results/add.txt" "$driver" list "$program" "$minimal" \
      "$winfolder" "$names" 200 200 >/dev/null || return 1
    awk -v probe="$probe_ms" '/^add / { ms += $4 } END { print "add", ms, ms / probe }' "$results/add.txt" >>"$results/add.rows"
  done
  record add200_ms "$(column_stats 2 <"$results/add.rows")"
  record add200_over_probe "$(column_stats 3 <"$results/add.rows")"
  if [[ ${VEXI_BENCH_DIRECTSHOW:-1} == 1 ]]; then
    bench_wine "$results/add-directshow.txt" "$driver" list "$program" "$minimal" "$winfolder" "$names" 200 200 \
      >/dev/null || return 1
    record add200_directshow_ms "$(awk '/^add / { ms += $4 } END { print ms }' "$results/add-directshow.txt")"
    record add200_directshow_peak_kb "$(awk '/^memory_listed / { print $2 }' "$results/add-directshow.txt")"
  fi
}

figure_folder() {
  echo "== folder (Add folder on the 200 probe files against the Add dialog with the same files)"
  local dir=$bench_work/samples/probe200
  bench_make_listing "$dir" 200 copy
  WINEDLLOVERRIDES=$without_directshow bench_wine "$results/folder.txt" "$driver" folder "$program" \
    "$(bench_winpath "$dir/files")" "$(bench_winpath "$dir/names.txt")" "$runs" >/dev/null || return 1
  grep '^folder ' "$results/folder.txt" >"$results/folder.rows"
  record folder_add_ratio "$(ratio_stats 4 3 <"$results/folder.rows")"
  record folder_add_ms "$(column_stats 4 <"$results/folder.rows")"
  record folder_dialog_ms "$(column_stats 3 <"$results/folder.rows")"
}

figure_memory() {
  echo "== memory (peak working set with 1000 listed files)"
  local dir=$bench_work/samples/list1000
  bench_make_listing "$dir" 1000 link
  WINEDLLOVERRIDES=$without_directshow bench_wine "$results/memory.txt" "$driver" list "$program" "$minimal" \
    "$(bench_winpath "$dir/files")" "$(bench_winpath "$dir/names.txt")" 1 1000 >/dev/null || return 1
  local when
  for when in minimal empty first listed; do
    record "memory_${when}_kb" "$(awk -v key="memory_$when" '$1 == key { print $2 }' "$results/memory.txt")"
  done
  record memory_rows "$(awk '$1 == "rows" { print $2 + 0 }' "$results/memory.txt")"
  # The same 1000 files with the first Add taking one of each of the 40
  # sample files: the media library grows by several MB as it first meets each
  # kind of file, which is not what each further listed file costs.
  WINEDLLOVERRIDES=$without_directshow bench_wine "$results/memory-kinds.txt" "$driver" list "$program" "$minimal" \
    "$(bench_winpath "$dir/files")" "$(bench_winpath "$dir/names.txt")" 40 1000 >/dev/null || return 1
  record memory_kinds_kb "$(awk '$1 == "memory_first" { print $2 }' "$results/memory-kinds.txt")"
  record memory_kinds_listed_kb "$(awk '$1 == "memory_listed" { print $2 }' "$results/memory-kinds.txt")"
  # The library alone, natively (no Wine, no program): its peak with the first
  # file, the first 40 (one of each sample) and all 1000.
  local count
  for count in 1 40 1000; do
    head -n "$count" "$dir/paths.txt" >"$results/memory-native-$count.txt"
    record "memory_native_${count}_kb" \
      "$("$bench_native/vexi_bench_probe" "$results/memory-native-$count.txt" | awk '{ print $5 }')"
  done
}

# Sixteen clips of 4 s, 640x480 MPEG-2 (the host encoder decodes them), for
# the batch figure: runs of several seconds, so that a hiccup of the machine
# weighs little beside them.
make_batch_samples() {
  local dir=$bench_work/samples/batch i
  mkdir -p "$dir/files"
  for ((i = 1; i <= 16; i++)); do
    bench_clip "$dir/files/clip$i.mpg" 4 640x480 -c:v mpeg2video -q:v 4 -- -c:a mp2 -b:a 128k
  done
  (cd "$dir/files" && ls) >"$dir/names.txt"
}

figure_batch() {
  echo "== batch overhead (the program's run against the same script run by the interpreter)"
  make_batch_samples
  # One file at a time, as the interpreter runs the script: the shipped settings convert one a processor.
  local dir=$bench_work/samples/batch one_at_once
  one_at_once=$(app_at_once 1) || return 1
  bench_wine "$results/batch.txt" "$driver" batch "$one_at_once" "$(bench_winpath "$dir/files")" \
    "$(bench_winpath "$dir/names.txt")" "$out" "$runs" || return 1
  grep '^batch ' "$results/batch.txt" >"$results/batch.rows"
  record batch_ratio "$(ratio_stats 3 4 <"$results/batch.rows")"
  record batch_program_ms "$(column_stats 3 <"$results/batch.rows")"
  record batch_direct_ms "$(column_stats 4 <"$results/batch.rows")"
  record batch_program_interpreter_ms "$(column_stats 5 <"$results/batch.rows")"
  record batch_direct_interpreter_ms "$(column_stats 6 <"$results/batch.rows")"
  # The check of each output, timed by the program itself in the same runs (its log), against the run.
  record batch_check_percent "$(awk '{ print $7 / $3 * 100 }' "$results/batch.rows" | bench_stats)"
  record batch_check_ms "$(column_stats 7 <"$results/batch.rows")"
}

# One clip of 60 s listed `copies` times (symbolic links under other names),
# enough for a run of at least 60 s of encoding.
make_long_samples() {  # copies
  local dir=$bench_work/samples/long i
  mkdir -p "$dir/files"
  bench_clip "$dir/clip.mpg" 60 640x480 -c:v mpeg2video -q:v 4 -- -c:a mp2 -b:a 128k
  rm -f "$dir/files"/*
  for ((i = 1; i <= $1; i++)); do ln -s "$dir/clip.mpg" "$dir/files/long$i.mpg"; done
  (cd "$dir/files" && ls) >"$dir/names.txt"
}

# The program's own CPU during runs of the program at `program`, per run, against the encoders' CPU.
measure_cpu() {  # key prefix, program, copies
  make_long_samples "$3"
  local dir=$bench_work/samples/long cpu_runs=$((runs > 3 ? 3 : runs)) prefix=$1
  bench_watch_start 100 "$results/$prefix.procs" VexiVideo.exe
  bench_wine "$results/$prefix.txt" "$driver" cpu "$2" "$(bench_winpath "$dir/files")" \
    "$(bench_winpath "$dir/names.txt")" "$out" "$cpu_runs"
  local status=$?
  bench_watch_stop
  ((status == 0)) || return 1
  # Per run, from /proc: the program's CPU between the last sample before the
  # run and the first after it (the program's Wine process is the longest-lived
  # one of that name; Wine's own GetProcessTimes of another process does not
  # agree with /proc), against the host encoders that started within the run.
  awk 'FNR == NR {
         if ($1 == "proc" && $3 == "mencoder") { first[$2] = $4; cpu[$2] = $7 }
         if ($1 == "proc" && $3 == "VexiVideo.exe" && $5 - $4 > life) { life = $5 - $4; main = $2 }
         if ($1 == "sample") { n++; sp[n] = $2; st[n] = $3; sc[n] = $4 }
         next }
       $1 == "cpu" {
         enc = 0; for (p in first) if (first[p] >= $4 && first[p] <= $5) enc += cpu[p]
         c0 = -1; c1 = -1
         for (i = 1; i <= n; i++) if (sp[i] == main) { if (st[i] <= $4) c0 = sc[i]; if (st[i] >= $5 && c1 < 0) c1 = sc[i] }
         prog = (c0 >= 0 && c1 >= 0) ? c1 - c0 : -1
         print "cpu", $2, prog, enc, $3, (enc > 0 && prog >= 0 ? 100 * prog / enc : -1) }' \
    "$results/$prefix.procs" "$results/$prefix.txt" >"$results/$prefix.rows"
  record "${prefix}_percent" "$(column_stats 6 <"$results/$prefix.rows")"
  record "${prefix}_program_ms" "$(column_stats 3 <"$results/$prefix.rows")"
  record "${prefix}_encoder_ms" "$(column_stats 4 <"$results/$prefix.rows")"
  record "${prefix}_run_ms" "$(column_stats 5 <"$results/$prefix.rows")"
}

figure_cpu() {
  echo "== own CPU during runs of at least 60 s of encoding (one file at a time, and two at once)"
  # Enough copies for about 100 s, from the batch figure's speed (16 x 4 s of video) when it ran.
  local copies=6 direct lanes_program
  direct=$(awk '$1 == "batch_direct_ms" { print $2 }' "$results/figures.txt" 2>/dev/null)
  # A long clip goes about 2.5 times faster per second of video than the short ones (no start per 4 s).
  [[ -n $direct ]] && copies=$(awk -v d="$direct" 'BEGIN { c = int(100000 / (d / 64 * 60 / 2.5)) + 1; print (c < 2 ? 2 : c) }')
  measure_cpu cpu "$(app_at_once 1)" "$copies" || return 1
  # Two at once on two cores: twice the copies for as long a run.
  lanes_program=$(app_at_once 2) || return 1
  measure_cpu cpu2 "$lanes_program" $((copies * 2))
}

figure_stop() {
  echo "== stop latency (Stop to controls enabled, and to no process of the run left)"
  make_long_samples 1
  local dir=$bench_work/samples/long
  bench_watch_start 5 "$results/stop.procs"
  bench_wine "$results/stop.txt" "$driver" stop "$program" "$(bench_winpath "$dir/files")" \
    "$(bench_winpath "$dir/names.txt")" "$out" "$runs" 1500
  local status=$?
  bench_watch_stop
  ((status == 0)) || return 1
  # The host encoder (a Linux process the Windows side cannot see) that ran at Stop, gone after it, per run.
  awk 'FNR == NR { if ($1 == "proc" && $3 == "mencoder" && $6 > 0) { first[$2] = $4; gone[$2] = $6 }; next }
       $1 == "stop" { host = 0; for (p in gone) if (first[p] <= $5 && gone[p] >= $5 && gone[p] - $5 > host) host = gone[p] - $5;
                      print "stop", $2, $3, ($4 > host ? $4 : host), host }' \
    "$results/stop.procs" "$results/stop.txt" >"$results/stop.rows"
  record stop_enabled_ms "$(column_stats 3 <"$results/stop.rows")"
  record stop_gone_ms "$(column_stats 4 <"$results/stop.rows")"
}

# Sixteen clips of 2 to 30 s in a mixed order (217 s in all), 640x480 MPEG-2
# as the batch figure's, for the figure of several files at once.
make_lanes_samples() {
  local dir=$bench_work/samples/lanes i=0 seconds
  mkdir -p "$dir/files"
  for seconds in 7 30 2 12 25 4 18 9 28 3 15 21 6 11 24 2; do
    i=$((i + 1))
    bench_clip "$dir/files/$(printf 'clip%02d' "$i")-${seconds}s.mpg" "$seconds" 640x480 -c:v mpeg2video -q:v 4 -- -c:a mp2 -b:a 128k
  done
  (cd "$dir/files" && ls) >"$dir/names.txt"
}

# The encoder command lines of a script the program wrote, for the host's
# encoder: one line a file, each argument single-quoted, drive Z: paths as the
# Unix paths they are. A quoted argument never holds a quote of its own.
native_encoder_lines() {  # script
  tr -d '\r' <"$1" | awk -v q="'" '
    /mencoder\.exe"/ {
      line = "/usr/bin/mencoder"; n = split($0, part, "\"")
      for (i = 3; i <= n; i++) {
        if (i % 2 == 0) { args[1] = part[i]; count = 1 } else count = split(part[i], args, " ")
        for (j = 1; j <= count; j++) {
          arg = args[j]
          if (arg ~ /^[Zz]:\\/) { arg = substr(arg, 3); gsub(/\\/, "/", arg) }
          if (i % 2 == 0 || arg != "") line = line " " q arg q
        }
      }
      print line }'
}

# The anchor of several files at once: the same encoder command lines run
# natively, longest clip first (the clips are named by their length), one at a
# time, two at a time and as many at a time as the computer has processors;
# alternating, `runs` rounds.
measure_native_lanes() {  # the script the one-at-once run wrote
  local lines=$results/lanes-native.commands i t0 t1 t2 t3 processors
  processors=$(nproc)
  native_encoder_lines "$1" | awk '{ match($0, /-[0-9]+s\.mpg/); print substr($0, RSTART + 1, RLENGTH - 6) + 0 "\t" $0 }' |
    sort -t$'\t' -k1,1nr | cut -f2- >"$lines"
  [[ $(wc -l <"$lines") -eq 16 ]] || { echo "bench: no 16 encoder lines in $1" >&2; return 1; }
  : >"$results/lanes-native.rows"
  for ((i = 0; i < runs; i++)); do
    t0=$(date +%s%N)
    xargs -P1 -d '\n' -I{} sh -c '{} >/dev/null 2>&1' <"$lines" || return 1
    t1=$(date +%s%N)
    xargs -P2 -d '\n' -I{} sh -c '{} >/dev/null 2>&1' <"$lines" || return 1
    t2=$(date +%s%N)
    xargs -P"$processors" -d '\n' -I{} sh -c '{} >/dev/null 2>&1' <"$lines" || return 1
    t3=$(date +%s%N)
    echo "native $i $(((t1 - t0) / 1000000)) $(((t2 - t1) / 1000000)) $(((t3 - t2) / 1000000))" >>"$results/lanes-native.rows"
  done
  record lanes2_native_ratio "$(ratio_stats 4 3 <"$results/lanes-native.rows")"
  record lanes_native_ms "$(column_stats 3 <"$results/lanes-native.rows") $(column_stats 4 <"$results/lanes-native.rows" | cut -d' ' -f1)"
  record lanes_native_all_ms "$(column_stats 5 <"$results/lanes-native.rows")"
}

# What Wine, cmd.exe and the bridge take without the program: the lane scripts
# that a run of the program folder at `folder` wrote, each run by its own
# cmd.exe under Wine, all at once; `runs` times.
measure_direct_lanes() {  # program folder
  local i t0 t1 script pids
  : >"$results/lanes-direct.rows"
  for ((i = 0; i < runs; i++)); do
    pids=()
    t0=$(date +%s%N)
    for script in "$1"/VexiConvert.lane*.bat; do
      (cd "$1" && exec "$VEXI_WINE" cmd.exe /c "$(basename "$script")" >/dev/null 2>&1 </dev/null) &
      pids+=($!)
    done
    wait "${pids[@]}"
    t1=$(date +%s%N)
    echo "direct $i $(((t1 - t0) / 1000000))" >>"$results/lanes-direct.rows"
  done
}

figure_lanes() {
  echo "== several files at once (16 clips of 2 to 30 s: 1, 2, 3 and 4 at once, and the shipped settings, on $(nproc) cores)"
  make_lanes_samples
  local dir=$bench_work/samples/lanes count program_at_once programs=()
  for count in 1 2 3 4; do
    program_at_once=$(app_at_once $count) || return 1
    programs+=("$program_at_once")
  done
  # Out of the box: the shipped settings, one file a processor.
  programs+=("$program")
  bench_wine "$results/lanes.txt" "$driver" lanes "$(bench_winpath "$dir/files")" "$(bench_winpath "$dir/names.txt")" \
    "$out" "$runs" "${programs[@]}" || return 1
  grep '^lanes ' "$results/lanes.txt" >"$results/lanes.rows"
  record lanes2_ratio "$(ratio_stats 4 3 <"$results/lanes.rows")"
  measure_native_lanes "$bench_work/app-at-once-1/VexiConvert.bat" || return 1
  record lanes3_over_2 "$(ratio_stats 5 4 <"$results/lanes.rows")"
  record lanes4_over_2 "$(ratio_stats 6 4 <"$results/lanes.rows")"
  for count in 1 2 3 4; do record "lanes${count}_ms" "$(column_stats $((count + 2)) <"$results/lanes.rows")"; done
  record lanes_default_ms "$(column_stats 7 <"$results/lanes.rows")"
  measure_direct_lanes "$bench_work/app" || return 1
  # Repetition by repetition: the shipped settings' run against the native one of as many at a time as processors.
  paste -d' ' "$results/lanes.rows" "$results/lanes-native.rows" >"$results/lanes-default.rows"
  record lanes_default_over_native "$(ratio_stats 7 12 <"$results/lanes-default.rows")"
  # What Wine, cmd.exe and the bridge add to one encoder at a time, beside it.
  record lanes1_over_native1 "$(ratio_stats 3 10 <"$results/lanes-default.rows")"
  paste -d' ' "$results/lanes.rows" "$results/lanes-direct.rows" >"$results/lanes-default-direct.rows"
  record lanes_default_over_direct "$(ratio_stats 7 10 <"$results/lanes-default-direct.rows")"
  record lanes_direct_ms "$(column_stats 3 <"$results/lanes-direct.rows")"
}

# The CPU of the processes named <name> in a watcher's samples, per window of
# `window` ms from `start` (the longest-lived such process), as % of one core.
window_percents() {  # procs file, name, start ms, window ms, windows
  awk -v name="$2" -v start="$3" -v window="$4" -v count="$5" '
    $1 == "proc" && $3 == name && $5 - $4 > life { life = $5 - $4; main = $2 }
    $1 == "sample" { n++; sp[n] = $2; st[n] = $3; sc[n] = $4 }
    END {
      for (w = 0; w < count; w++) {
        from = start + w * window; to = from + window; t0 = -1
        for (i = 1; i <= n; i++) if (sp[i] == main) {
          if (st[i] >= from && t0 < 0) { t0 = st[i]; c0 = sc[i] }
          if (st[i] <= to) { t1 = st[i]; c1 = sc[i] }
        }
        if (t0 >= 0 && t1 > t0) print 100 * (c1 - c0) / (t1 - t0)
      } }' "$1"
}

# The program in `folder` left alone for `windows` minutes once started: its
# CPU and the Wine server's, a minute at a time, as % of one core, into
# <prefix>.rows and <prefix>-server.rows.
measure_idle() {  # program folder, prefix, windows
  local pid server_watch start
  "$bench_native/vexi_bench_watch" "$WINEPREFIX" 1000 "$results/$2-server.procs" wineserver64 &
  server_watch=$!
  bench_watch_start 1000 "$results/$2.procs" VexiVideo.exe
  (cd "$1" && exec "$VEXI_WINE" ./VexiVideo.exe >/dev/null 2>&1 </dev/null) &
  pid=$!
  sleep 20  # started, and a watch's first look (which opens each file once) done
  start=$(date +%s%3N)
  sleep $(($3 * 60 + 2))
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  bench_watch_stop
  kill -TERM "$server_watch" 2>/dev/null
  wait "$server_watch" 2>/dev/null
  window_percents "$results/$2.procs" VexiVideo.exe "$start" 60000 "$3" >"$results/$2.rows"
  window_percents "$results/$2-server.procs" wineserver64 "$start" 60000 "$3" >"$results/$2-server.rows"
  [[ -s $results/$2.rows ]] || { echo "bench: no samples of the idle program" >&2; return 1; }
}

figure_watch() {
  echo "== watch (the program idle, watching a folder of 10,000 files whose files it has taken, against it idle without a watch: CPU, % of one core)"
  local dir=$bench_work/samples/watch10000 folder=$bench_work/app-watch i watched out_folder windows=$((runs + 1))
  if [[ $(find "$dir" -name '*.avi' 2>/dev/null | wc -l) != 10000 ]]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && for ((i = 0; i < 10000; i++)); do : >"clip $i.avi"; done)
  fi
  rm -rf "$folder"
  cp -r "$app" "$folder"
  watched=$(bench_winpath "$dir")
  watched=${watched//\\/\\\\}
  out_folder=${out//\\/\\\\}
  sed -i "s|^sNormWatchFolder=.*|sNormWatchFolder=$watched|; s|^sMainOutPath=.*|sMainOutPath=$out_folder|" \
    "$folder/VexiVideoSetting.ini"
  # Every file taken already, and the watch's full look timed as it runs each minute.
  bench_wine "$results/watch-scan.txt" "$driver" watch "$(bench_winpath "$dir")" "$(bench_winpath "$folder")" \
    $((runs * 3)) || return 1
  record watch_scan_ms "$(awk '$1 == "watch_scan" { print $3 }' "$results/watch-scan.txt" | bench_stats)"
  record watch_files "$(awk '$1 == "watch_files" { print $2 }' "$results/watch-scan.txt")"
  measure_idle "$folder" watch "$windows" || return 1
  measure_idle "$app" idle "$windows" || return 1
  # What watching costs: the program and the server it asks, less the same minute without a watch.
  paste "$results/watch.rows" "$results/watch-server.rows" "$results/idle.rows" "$results/idle-server.rows" |
    awk '{ print $1 + $2 - $3 - $4 }' >"$results/watch-cost.rows"
  record watch_cost_percent "$(bench_stats <"$results/watch-cost.rows")"
  record watch_percent "$(bench_stats <"$results/watch.rows")"
  record watch_server_percent "$(bench_stats <"$results/watch-server.rows")"
  record idle_percent "$(bench_stats <"$results/idle.rows")"
  record idle_server_percent "$(bench_stats <"$results/idle-server.rows")"
}

failed=()
for figure in "${figures[@]}"; do
  # Every figure assumes the desktop's window manager: without it the figures mean something else.
  kill -0 "$vexi_wm_pid" 2>/dev/null || { echo "bench: the window manager is gone; stopped before $figure" >&2; exit 1; }
  "figure_$figure" || failed+=("$figure")
done
((${#failed[@]})) && echo "bench: failed: ${failed[*]}"
bash "$root/bench/report.sh" "$results" | tee "$results/latest.md"
((${#failed[@]} == 0))
