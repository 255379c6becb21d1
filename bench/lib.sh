# Sourced by the benchmark scripts: paths, statistics, sample files and the
# /proc watcher. Expects bench_work (the benchmark's working folder) to be set.

# The Wine (drive Z:) form of a Unix path.
bench_winpath() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}

# "median min max" of the numbers on standard input, one a line.
bench_stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "nan nan nan"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.4g %.4g %.4g\n", m, v[1], v[NR] }'
}

# Runs a Windows program of the benchmark under Wine with its output in a file
# (never a pipe: Wine's services would hold it open). Prints the file's lines.
bench_wine() {  # output file, program, arguments...
  local out=$1; shift
  "$VEXI_WINE" "$@" >"$out" 2>"$out.err" </dev/null
  local status=$?
  cat "$out"
  return $status
}

# The watcher of this prefix's processes:
# bench_watch_start <interval ms> <output> [traced name]; bench_watch_stop.
bench_watch_pid=""
bench_watch_start() {
  "$bench_native/vexi_bench_watch" "$WINEPREFIX" "$@" &
  bench_watch_pid=$!
  sleep 0.3
}
bench_watch_stop() {
  [[ -n $bench_watch_pid ]] || return 0
  kill -TERM "$bench_watch_pid" 2>/dev/null
  wait "$bench_watch_pid" 2>/dev/null
  bench_watch_pid=""
}

# Sample clips, made by ffmpeg's test sources when missing.
bench_clip() {  # output file, seconds, size, video codec options..., -- audio codec options...
  local out=$1 seconds=$2 size=$3; shift 3
  local video=() audio=()
  while (($#)) && [[ $1 != -- ]]; do video+=("$1"); shift; done
  (($#)) && shift
  audio=("$@")
  [[ -s $out ]] && return 0
  ffmpeg -v error -y -f lavfi -i "testsrc2=size=$size:rate=25:duration=$seconds" \
    -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$seconds" \
    "${video[@]}" "${audio[@]}" -shortest "$out.tmp.${out##*.}" </dev/null && mv "$out.tmp.${out##*.}" "$out"
}

# Eight kinds of file, each in five lengths: 40 clips of 160x120 in
# $bench_work/samples/kinds. Names: <kind><seconds>.<extension>.
bench_make_kinds() {
  local dir=$bench_work/samples/kinds
  mkdir -p "$dir"
  local s
  for s in 1 2 3 4 5; do
    bench_clip "$dir/a$s.avi" $s 160x120 -c:v mpeg4 -q:v 5 -- -c:a libmp3lame -b:a 64k
    bench_clip "$dir/b$s.mp4" $s 160x120 -c:v libx264 -preset ultrafast -- -c:a aac -b:a 64k
    bench_clip "$dir/c$s.mkv" $s 160x120 -c:v libvpx -b:v 200k -- -c:a libvorbis
    bench_clip "$dir/d$s.mpg" $s 160x120 -c:v mpeg1video -q:v 5 -- -c:a mp2 -b:a 64k
    bench_clip "$dir/e$s.ts" $s 160x120 -c:v mpeg2video -q:v 5 -- -c:a mp2 -b:a 64k
    bench_clip "$dir/f$s.mov" $s 160x120 -c:v mjpeg -q:v 5 -- -c:a pcm_s16le
    bench_clip "$dir/g$s.wmv" $s 160x120 -c:v wmv2 -q:v 5 -- -c:a wmav2 -b:a 64k
    bench_clip "$dir/h$s.ogm" $s 160x120 -c:v libtheora -q:v 5 -- -c:a libvorbis -f ogg
  done
}

# A folder of `count` files with short names (0001.avi, ...), copies (or, with
# "link", symbolic links) of the 40 kinds in turn; names.txt lists the names
# and paths.txt the full paths.
bench_make_listing() {  # folder, count, copy|link
  local dir=$1 count=$2 how=$3
  [[ -f $dir/names.txt && $(wc -l <"$dir/names.txt") -eq $count ]] && return 0
  bench_make_kinds
  rm -rf "$dir"
  mkdir -p "$dir/files"
  local kinds=("$bench_work"/samples/kinds/*.*) i=0 source name
  : >"$dir/names.txt"
  : >"$dir/paths.txt"
  while ((i < count)); do
    source=${kinds[i % ${#kinds[@]}]}
    printf -v name '%04d.%s' $((i + 1)) "${source##*.}"
    if [[ $how == link ]]; then ln -s "$source" "$dir/files/$name"; else cp "$source" "$dir/files/$name"; fi
    echo "$name" >>"$dir/names.txt"
    echo "$dir/files/$name" >>"$dir/paths.txt"
    i=$((i + 1))
  done
}
