#!/usr/bin/env bash
# Runs one Windows test program under wine64 with the code page given:
# 936 under the zh_CN.UTF-8 locale, 1252 under C, and 1252.utf8: 1252 under
# C.UTF-8, where Wine can give Unix files names that 1252 cannot hold (under C
# it cannot). Its exit code is the test's.
set -uo pipefail
codepage=$1; shift
case $codepage in
  936) locale=zh_CN.UTF-8 ;;
  1252.utf8) locale=C.UTF-8 codepage=1252 ;;
  *) locale=C ;;
esac
exe=$1; shift
[[ -f $exe ]] || { echo "missing test program $exe"; exit 1; }
# The test programs write beside themselves: on a desktop of its own
# (scripts/desktops.sh) a test runs from that desktop's links to them.
if [[ -n ${VEXI_DESKTOP_DIR:-} ]]; then
  own=$VEXI_DESKTOP_DIR/tests
  mkdir -p "$own"
  ln -f "$(dirname "$exe")"/*.exe "$(dirname "$exe")"/*.dll "$own/" || exit 1
  exe=$own/$(basename "$exe")
fi
cd "$(dirname "$exe")"
LC_ALL=$locale VEXI_EXPECTED_CODEPAGE=$codepage "${VEXI_WINE:-/usr/lib/wine/wine64}" "$exe" "$@" </dev/null
