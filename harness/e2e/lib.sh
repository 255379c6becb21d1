# Sourced by the end-to-end scripts: a program folder of the test's own, the
# program started and driven under Wine, sample clips, and output checks.
# Needs the display, Wine prefix and bridges that the test command prepared.
set -euo pipefail
win64=${VEXI_WIN64_DIR:?}
source_dir=${VEXI_SOURCE_DIR:?}
wine=${VEXI_WINE:-/usr/lib/wine/wine64}
build=$(cd "$win64/.." && pwd)
driver_exe=$win64/tests/vexi_driver.exe
samples=$build/e2e/samples
export LC_ALL=zh_CN.UTF-8
mkdir -p "$samples"
source "$(dirname "${BASH_SOURCE[0]}")/../ids.sh"

# A fresh folder for one test, with blanks in its name; removed at the end.
# The test's window driver starts on the test's desktop.
e2e_begin() {  # test name
  e2e_folder "$1"
  driver_start
  # The last test on this desktop may have ended its program a moment ago:
  # its window goes before this test looks for a main window of its own.
  drive wait 5 is "" main-windows >/dev/null 2>&1 || true
}

e2e_folder() {  # test name
  work="$build/e2e/$1 work"
  rm -rf "$work"
  mkdir -p "$work"
  program_pid=""
  driver_pid=""
  own_pids=()
  own_mounts=()
  trap e2e_end EXIT
}

# Ends what the test started: by process id, and any program still running in
# the test's own folder (one it lost track of after a failure, or a window
# closed to the background), which would hold the desktop for the next test.
e2e_end() {
  local status=$?
  for pid in $program_pid "${own_pids[@]}"; do
    [[ -n $pid ]] || continue
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  local cwd round
  for round in $(seq 50); do
    # One look over every process's folder (a readlink each would start hundreds).
    local left=0
    for cwd in $(find /proc/[0-9]*/cwd -maxdepth 0 -lname "$work/*" 2>/dev/null); do
      left=1
      kill -9 "${cwd//[^0-9]/}" 2>/dev/null || true
    done
    # Gone before the next test on this desktop looks for its main window.
    ((left)) || break
    sleep 0.1
  done
  driver_stop
  local mount
  for mount in "${own_mounts[@]}"; do umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true; done
  ((status == 0)) && [[ -z ${keep_work:-} ]] && rm -rf "$work"
  return $status
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# A small drive of the test's own: a tmpfs on <folder>, unmounted when the
# test ends, however it ends. Tests run as root (CI too); without a mount the
# test fails, as what it checks cannot happen.
small_drive() {  # folder size
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2" vexi-e2e-drive "$1" || fail "could not mount a tmpfs of $2 on $1 (the test runs as root)"
  own_mounts+=("$1")
}

# The bridges that stand for the user's mencoder.exe and MediaInfo.dll: without
# them a run does nothing and the test would only wait out its time.
check_bridges() {  # program folder
  local name
  for name in mencoder.exe MediaInfo.dll; do
    [[ -f $1/$name ]] || fail "$1 has no $name placeholder: the Wine bridges were not built (see harness/)"
    [[ -f ${WINEDLLPATH:-}/${name,,}.so ]] || fail "no ${name,,}.so on WINEDLLPATH (${WINEDLLPATH:-unset}): the Wine bridges were not built"
  done
}

# A process named mencoder.exe that is not the run's, which Stop must spare:
# its process in decoy_pid, ended with the test's own processes.
start_decoy() {
  mkdir -p "$work/decoy"
  cp "$win64/tests/fake_encoder.exe" "$work/decoy/mencoder.exe"
  "$wine" "$work/decoy/mencoder.exe" 600000 >/dev/null 2>&1 </dev/null &
  decoy_pid=$!
  own_pids+=("$decoy_pid")
}

# Z:\... for a Unix path (Wine maps the root to Z:).
win_path() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }

# The test's window driver: one Wine process for every command of the test,
# which it reads from a FIFO and answers on another (see DriverMain.cpp);
# what it waited for in vain goes to stderr.
driver_start() {
  mkfifo "$work/driver.in" "$work/driver.out"
  "$wine" "$driver_exe" serve <"$work/driver.in" >"$work/driver.out" &
  driver_pid=$!
  exec {driver_in}>"$work/driver.in" {driver_out}<"$work/driver.out"
}

# Its input closed, the driver ends by itself, once no process the test
# started holds the FIFO (they inherit it): e2e_end ends them first.
driver_stop() {
  [[ -n ${driver_pid:-} ]] || return 0
  exec {driver_in}>&- {driver_out}<&-
  wait_gone "$driver_pid" 5 2>/dev/null || kill -9 "$driver_pid" 2>/dev/null || true
  wait "$driver_pid" 2>/dev/null || true
  driver_pid=""
}

# One command of the driver; its answer goes to stdout, in UTF-8. With
# VEXI_DRIVER_WINDOW set (in_window), it acts on that main window.
drive() {
  local field line
  for field in "$@"; do [[ $field != *[$'\t\n']* ]] || fail "a driver argument holds a tab or a newline: $field"; done
  (IFS=$'\t'; printf '%s\t%s\n' "${VEXI_DRIVER_WINDOW:-}" "$*") >&"$driver_in"
  while IFS= read -r -u "$driver_out" line; do
    case $line in
      $'\x1e'*) return "${line:1}" ;;
      $'\x1f'*) echo "driver: ${line:1}" >&2 ;;
      *) printf '%s\n' "$line" ;;
    esac
  done
  fail "the window driver ended"
}

# Sets key=value in an ini file whose key (maybe commented out) appears once.
set_ini_key() {  # file key value
  local value=${3//\\/\\\\}
  grep -q "^;\?$2=" "$1" || fail "no key $2 in $1"
  sed -i "s|^;\?$2=.*|$2=${value//|/\\|}|" "$1"
}

# The shared section in win.ini wins over the settings file for ten keys: a
# section left by an earlier run must not decide this one.
clear_shared_profile() {
  local ini=$WINEPREFIX/drive_c/windows/win.ini
  [[ -f $ini ]] || return 0
  awk 'BEGIN{skip=0} /^\[/{skip=($0 ~ /^\[ZANTOVEXIPLAYER\]/)} !skip' "$ini" >"$ini.new" && mv "$ini.new" "$ini"
}

# The laid-out program folder copied to <dir> (blanks in the path), output to
# <dir>/../out put, subtitles drawn with a font the test provides.
make_program_folder() {  # dir [exe to use as VexiVideo.exe]
  program_dir=$1
  output_dir="$(dirname "$program_dir")/out put"
  mkdir -p "$program_dir" "$output_dir"
  cp -r "$build/VexiVideo/." "$program_dir/"
  check_bridges "$program_dir"
  [[ -n ${2:-} ]] && cp "$2" "$program_dir/VexiVideo.exe"
  settings="$program_dir/VexiVideoSetting.ini"
  set_ini_key "$settings" sMainOutPath "$(win_path "$output_dir")"
  set_ini_key "$settings" sSubFontFile "$(win_path /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)"
  clear_shared_profile
  forget_kept_files
}

# The lists and run journals the program keeps for its folders, in the user
# data folder of the test prefix: a fresh program folder may get the identity
# of a removed one, whose run a test ended from outside.
forget_kept_files() {
  rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/VexiVideo/*.list* \
    "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/VexiVideo/*.journal
}

# Starts the program. The list it kept from an earlier start in the folder is
# cleared, so that each test lists what it means to; "keep" leaves it.
start_program() {  # [keep]
  (cd "$program_dir" && exec "$wine" ./VexiVideo.exe >"$work/program.log" 2>&1 </dev/null) &
  program_pid=$!
  drive wait-main 60 >/dev/null || fail "the main window did not open; the program's output: $(tail -c 800 "$work/program.log")"
  [[ ${1:-} == keep ]] || drive click "$IDC_CLEAR" >/dev/null
}

# Starts one more copy of the program from the program folder: its process in
# copy_pid, its main window in copy_window.
start_copy() {
  local before
  mapfile -t before < <(drive main-windows)
  (cd "$program_dir" && exec "$wine" ./VexiVideo.exe >>"$work/program.log" 2>&1 </dev/null) &
  copy_pid=$!
  own_pids+=("$copy_pid")
  copy_window=$(drive new-main 30 "${before[@]}") || fail "a copy of the program did not open its window"
  # Each window starts with an empty list here, whatever the folder kept.
  in_window "$copy_window" click "$IDC_CLEAR" >/dev/null
}
in_window() { local window=$1; shift; VEXI_DRIVER_WINDOW=$window drive "$@"; }

close_program() {
  drive click "$IDC_CLOSE" >/dev/null
  wait_gone "$program_pid" 30 || fail "the program did not end"
  program_pid=""
}

wait_gone() {  # pid seconds
  wait_for "$2" "process $1 to end" gone "$1"
}
gone() { ! kill -0 "$1" 2>/dev/null; }
# Milliseconds since <time> ($EPOCHREALTIME then).
milliseconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%d", (b - a) * 1000 }'; }

# Waits until <command...> succeeds, trying it every tenth of a second; false
# after <seconds>, saying on stderr what it waited for. Only for what the host
# shows (files, host processes), which a try reads without starting a Wine
# process; what the program's windows show the driver waits for (drive wait).
wait_for() {  # seconds what command...
  local seconds=$1 what=$2 tries
  shift 2
  for ((tries = seconds * 10; tries > 0; tries--)); do
    "$@" && return 0
    sleep 0.1
  done
  "$@" && return 0
  echo "waited $seconds s for $what" >&2
  return 1
}

add_file() { drive add "$(win_path "$1")" >/dev/null || fail "could not add $1"; }

# Waits until control <id> of the main window is enabled.
wait_enabled() {  # id [seconds]
  drive wait "${2:-30}" is 1 enabled "$1" >/dev/null || fail "control $1 never came on"
}

# The kept list of the folder changes soon after the list does; a marker file
# made before the change is older than the list kept after it.
list_kept_after() {  # marker
  [[ -n $(find "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/VexiVideo -name '*.list' -newer "$1" 2>/dev/null) ]]
}
wait_kept_after() {  # marker
  wait_for 10 "the list to be kept" list_kept_after "$1" || fail "the list was not kept"
}

# The program folder's run log, in UTF-8 without CRs.
log_text() { iconv -f GBK -t UTF-8 "$program_dir/VexiConvert.log" | tr -d '\r'; }

# How long a stream of a file lasts by its packets, in seconds with two decimals.
seconds_of() {  # file stream (v or a)
  ffprobe -v error -select_streams "$2" -show_entries packet=pts_time,duration_time -of csv=p=0 "$1" |
    awk -F, 'END { printf "%.2f", $1 + $2 }'
}

# The processes of the run the program started for this test: under Wine a
# run's interpreter leads a process group of its own, with the encoder bridge
# and the host encoder in it; the host encoder names this test's folder.
run_group_processes() {
  local group
  group=$(ps -eo pgid=,args= | grep -F "/usr/bin/mencoder" | grep -F "$work/" | awk '{print $1}' | sort -u)
  [[ -n $group ]] && pgrep -g "$group"
}

# A power cut: the program and its run's processes ended at once with SIGKILL.
# How many processes it ended: in cut_count.
cut_power() {
  local pids pid
  mapfile -t pids < <(run_group_processes)
  pids+=("$program_pid")
  kill -9 "${pids[@]}" 2>/dev/null || true
  for pid in "${pids[@]}"; do wait_gone "$pid" 30 || fail "process $pid did not end"; done
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  cut_count=${#pids[@]}
}

# The shutdown countdown's seconds ("" when no countdown is shown), and its Cancel.
countdown_text() { drive dialog-text "$IDC_SHUTDOWN_CANCEL" "$IDC_SHUTDOWN_SECONDS"; }
countdown_cancel() { drive dialog-click "$IDC_SHUTDOWN_CANCEL" "$IDC_SHUTDOWN_CANCEL"; }
# Whether a driver query gives its answer within <seconds> (drive wait, quiet):
# a test that something does not happen waits this way for what would show it.
shows_within() {  # seconds test value command...
  drive wait "$@" >/dev/null 2>&1
}
# Whether the countdown shows within <seconds>; its seconds go to stdout.
countdown_within() { drive wait "$1" not "" dialog-text "$IDC_SHUTDOWN_CANCEL" "$IDC_SHUTDOWN_SECONDS" 2>/dev/null; }
# Whether the program shows a message box within <seconds>; its text goes to stdout.
message_within() { drive wait "$1" not "" message-text 2>/dev/null; }

# Presses Start (or another button that starts a run) and waits for the run's end;
# the log gets every text the two boxes and the caption showed, in UTF-8. The
# summary the run ends with goes to <log>.summary and is closed; with
# "countdown" the shutdown countdown comes first, and the summary after it.
run_and_watch() {  # button id, log file, seconds [countdown]
  drive watch "$(win_path "$2.936")" "$3" "$1" >/dev/null || fail "the run did not end within $3 s"
  iconv -f GBK -t UTF-8 "$2.936" >"$2"
  [[ ${4:-} == countdown ]] || read_message "$2.summary" || fail "no summary after the run"
}

# Waits for a message box of the program, keeps its text in <file> and closes it.
read_message() {  # file [seconds]
  drive message "${2:-30}" >"$1"
}

# A clip made by ffmpeg (cached): test pattern with a tone. Tests that run at
# once may make the same clip: each writes its own temporary file. The tone is PCM:
# the host's encoder repeats the first picture of a source with MP3 sound.
make_clip() {  # path seconds WxH
  [[ -f $1 ]] && return 0
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=$2:size=$3:rate=25" \
    -f lavfi -i "sine=frequency=440:duration=$2:sample_rate=48000" -c:v mpeg4 -q:v 5 -c:a pcm_s16le "$1.$$.tmp.avi"
  mv "$1.$$.tmp.avi" "$1"
}

# A clip of ten minutes (or <seconds>), long enough that a test can stop its run
# in the middle: 320x240 at a low quality and mono PCM, so it is quick to make (cached).
# Its sound is silence: the encoder's MP3 takes a third less time on it than on
# a tone, and tests convert this clip whole several times.
make_long_clip() {  # path [seconds]
  [[ -f $1 ]] && return 0
  local seconds=${2:-600}
  ffmpeg -loglevel error -y -f lavfi -i "testsrc=duration=$seconds:size=320x240:rate=25" \
    -f lavfi -i "anullsrc=channel_layout=mono:sample_rate=22050" -t "$seconds" -c:v mpeg4 -q:v 8 -c:a pcm_s16le "$1.$$.tmp.avi"
  mv "$1.$$.tmp.avi" "$1"
}

media() { mediainfo --Inform="$1" "$2" | tr -d '\r\n'; }

# How many pixels of the gray pictures of two files differ at one moment.
pixels_differing() {  # a b seconds
  ffmpeg -loglevel error -y -ss "$3" -i "$1" -frames:v 1 -f rawvideo -pix_fmt gray "$work/a.gray"
  ffmpeg -loglevel error -y -ss "$3" -i "$2" -frames:v 1 -f rawvideo -pix_fmt gray "$work/b.gray"
  [[ -s $work/a.gray && -s $work/b.gray ]] || fail "no picture at $3 s"
  cmp -l "$work/a.gray" "$work/b.gray" | wc -l || true
}

# The defaults' output: Xvid, 320x240 turned by 90 degrees, 18 fps, MP3 44100 Hz 128 kbit/s,
# and about the source's duration.
check_default_output() {  # output source
  local out=$1 src=$2
  [[ -s $out ]] || fail "no output $out"
  # One look at each file (a look a value starts the media library eight times).
  local facts duration codec frame rate audio sound want
  printf '%s\n' 'General;%Duration%|' 'Video;%CodecID%|%Width%x%Height%|%FrameRate%|' \
    'Audio;%Format% %Format_Profile%|%SamplingRate% %BitRate%|' >"$work/default-output.inform"
  facts=$(media "file://$work/default-output.inform" "$out")
  IFS='|' read -r duration codec frame rate audio sound _ <<<"$facts"
  [[ $codec == XVID ]] || fail "$out: video $codec"
  [[ $frame == 240x320 ]] || fail "$out: frame $frame"
  [[ $rate == 18.000 ]] || fail "$out: rate $rate"
  [[ $audio == "MPEG Audio Layer 3" ]] || fail "$out: audio $audio"
  [[ $sound == "44100 128000" ]] || fail "$out: audio $sound"
  want=$(media "General;%Duration%" "$src")
  ((duration > want - 500 && duration < want + 500)) || fail "$out: duration $duration ms, source $want ms"
  echo "ok: $(basename "$out"): $codec $frame $rate fps, $audio $sound bit/s, $duration ms"
}
