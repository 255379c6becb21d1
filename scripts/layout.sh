#!/usr/bin/env bash
# Lays out the program folder build/VexiVideo the way a Windows user has it:
# the program, its settings and language files. For Linux only, the bridges
# to the host's encoder and media library go beside it (see harness/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
app=$build/VexiVideo
mkdir -p "$app" "$app/codecs"
cp "$build/win64/VexiVideo.exe" "$app/"
for f in "$root"/dist/*; do
  [[ -e $f ]] && cp "$f" "$app/"
done
# Placeholders that make Wine load the host bridges (built by the native build).
bridges=$build/native/bridges/program
[[ -f $bridges/mencoder.exe && -f $bridges/MediaInfo.dll ]] ||
  { echo "layout: no bridge placeholders in $bridges: build the native configuration first" >&2; exit 1; }
cp -r "$bridges/." "$app/"
echo "layout: program folder $app"
