#!/usr/bin/env bash
# Runs the command given with a second drive letter for one folder, as subst
# makes one on Windows: under Wine a drive is a link in the prefix's dosdevices
# folder. The test finds the letter in VEXI_SECOND_DRIVE and the folder, as
# drive Z: names it, in VEXI_SECOND_DRIVE_FOLDER. The link goes at the end.
set -uo pipefail
devices=${WINEPREFIX:?}/dosdevices
letter=""
for candidate in y x w v u t s r q p; do
  [[ -e $devices/$candidate: || -L $devices/$candidate: ]] || { letter=$candidate; break; }
done
[[ -n $letter ]] || { echo "with-second-drive: no free drive letter in $devices" >&2; exit 1; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/vexi second drive.XXXXXX")
ln -s "$folder" "$devices/$letter:"
trap 'rm -f "$devices/$letter:"; rm -rf "$folder"' EXIT
export VEXI_SECOND_DRIVE="${letter^^}:" VEXI_SECOND_DRIVE_FOLDER="Z:${folder//\//\\}"
"$@"
