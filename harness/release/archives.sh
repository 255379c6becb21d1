#!/usr/bin/env bash
# The two release archives as a Windows user downloads them. Each unpacks to
# the one folder VexiVideo/ with exactly the program, its settings and
# language files, the README, the license and an empty codecs folder, so no
# harness bridge. The program is a stripped 64-bit or 32-bit GUI program whose
# import table names only DLLs of Windows itself; its version resource and
# manifest carry the version of the archive's name; the manifest names
# Windows 7 to 11 and declares the program aware of the system DPI. The text
# files have CR LF line ends; the settings file leaves the language key out.
set -euo pipefail
win64=${VEXI_WIN64_DIR:?}
version=${VEXI_VERSION:?}
build=$(cd "$win64/.." && pwd)
work=$build/release-archives
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

expected_entries="VexiVideo/
VexiVideo/English.txt
VexiVideo/LICENSE
VexiVideo/README.txt
VexiVideo/VexiVideo.exe
VexiVideo/VexiVideoSetting.ini
VexiVideo/codecs/"
# What every Windows from 7 on has in its system folder.
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
 shell32.dll shlwapi.dll user32.dll version.dll "

# Windows 7, 8, 8.1, 10 and 11
supported_os="35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38
 1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"

# The version resource and the manifest of a program, as windres writes them back as resource text.
check_resources() {  # platform, windres, exe
  local platform=$1 resources manifest id major minor patch
  resources=$("$2" -i "$3" -O rc) || { fail "$platform: windres cannot read the program's resources"; return; }
  IFS=. read -r major minor patch <<<"$version"
  grep -q "^ FILEVERSION $major, $minor, $patch, 0\$" <<<"$resources" || fail "$platform: FILEVERSION is not $version"
  grep -q "VALUE \"FileVersion\", \"$version\"" <<<"$resources" || fail "$platform: FileVersion is not $version"
  grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$resources" || fail "$platform: ProductVersion is not $version"
  # The manifest's strings joined again, quotes undoubled.
  manifest=$(sed -n '/^1 24 /,/^END/p' <<<"$resources" | sed -n 's/^ *"\(.*\)"$/\1/p' | tr -d '\n' |
             sed 's/""/"/g; s/\\n/\n/g')
  grep -q "name=\"VexiVideo.VexiVideoEngine\" version=\"$version.0\"" <<<"$manifest" ||
    fail "$platform: the manifest's version is not $version.0"
  for id in $supported_os; do
    grep -q "<supportedOS Id=\"{$id}\"/>" <<<"$manifest" || fail "$platform: the manifest does not name {$id}"
  done
  grep -q '<dpiAware [^>]*>true</dpiAware>' <<<"$manifest" || fail "$platform: the manifest declares no DPI awareness"
}

check() {  # platform, binutils prefix, file format, bits
  local platform=$1 objdump=$2-objdump format=$3 bits=$4
  local zip=$build/$platform/VexiVideo-$version-$platform.zip
  [[ -f $zip ]] || { fail "no archive $zip (scripts/package.sh makes it)"; return; }
  echo "$platform: $(basename "$zip"), $(stat -c %s "$zip") bytes"

  local entries
  entries=$(cmake -E tar tf "$zip" | sort) || { fail "$platform: $zip is no archive"; return; }
  if [[ $entries != "$expected_entries" ]]; then
    fail "$platform: the archive holds"$'\n'"$entries"$'\n'"instead of"$'\n'"$expected_entries"
  fi
  # Named on their own, so that a bridge that slips in is reported as such.
  if grep -Eiq '(^|/)(mencoder\.exe|mediainfo\.dll)$|\.so$' <<<"$entries"; then
    fail "$platform: a bridge of the test harness is in the archive"
  fi

  local dir=$work/$platform
  mkdir -p "$dir"
  (cd "$dir" && cmake -E tar xf "$zip")
  local exe=$dir/VexiVideo/VexiVideo.exe
  [[ -d $dir/VexiVideo/codecs && -z $(ls -A "$dir/VexiVideo/codecs") ]] || fail "$platform: no empty codecs folder"
  [[ -f $exe ]] || { fail "$platform: no VexiVideo.exe"; return; }

  local headers
  headers=$("$objdump" -p "$exe")
  grep -q "file format $format\$" <<<"$headers" || fail "$platform: not a $bits-bit program: $(grep 'file format' <<<"$headers")"
  grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "$platform: not a GUI program: $(grep ^Subsystem <<<"$headers")"
  local dll dlls
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
  [[ -n $dlls ]] || fail "$platform: no import table"
  for dll in $dlls; do
    [[ $system_dlls == *" $dll "* ]] || fail "$platform: imports $dll, which Windows does not have"
  done
  echo "$platform: imports" $dlls
  if "$objdump" -h "$exe" | grep -q '\.debug_'; then fail "$platform: the program is not stripped"; fi
  echo "$platform: VexiVideo.exe $(stat -c %s "$exe") bytes"
  check_resources "$platform" "$2-windres" "$exe"

  local text
  for text in README.txt LICENSE English.txt VexiVideoSetting.ini; do
    [[ $(grep -c $'\r$' "$dir/VexiVideo/$text") == $(wc -l <"$dir/VexiVideo/$text") ]] &&
      ! grep -q $'\r\r' "$dir/VexiVideo/$text" || fail "$platform: $text has lines that do not end in one CR LF"
  done
  local settings=$dir/VexiVideo/VexiVideoSetting.ini
  grep -q $'^VEXIVIDEOVER=1.0\r$' "$settings" || fail "$platform: the settings file has no version 1.0"
  if grep -qi '^VEXILANGUAGE' "$settings"; then fail "$platform: the settings file names a language"; fi
}

check win64 x86_64-w64-mingw32 pei-x86-64 64
check win32 i686-w64-mingw32 pei-i386 32
((failed == 0)) || exit 1
rm -rf "$work"
echo "ok: both archives"
