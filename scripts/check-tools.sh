#!/usr/bin/env bash
# Checks that every command and file of scripts/requirements.txt is present,
# the way the scripts and the build call them, and names what is missing with
# its Debian package. Also checks the zh_CN.UTF-8 locale. Exit code 1 when
# anything is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missing=0
while read -r package line; do
  [[ -z $package || $package == \#* ]] && continue
  read -ra things <<<"$line"
  for thing in "${things[@]}"; do
    if [[ $thing == /* ]]; then
      compgen -G "$thing" >/dev/null && continue
    else
      command -v "$thing" >/dev/null && continue
    fi
    echo "check-tools: missing $thing (Debian package $package)" >&2
    missing=1
  done
done <"$here/requirements.txt"
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  echo "check-tools: missing the zh_CN.UTF-8 locale (scripts/setup.sh generates it)" >&2
  missing=1
fi
((missing == 0)) || { echo "check-tools: run scripts/setup.sh as root to install what is missing" >&2; exit 1; }
