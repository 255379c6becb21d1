#!/usr/bin/env bash
# The table of LanguageRuleWineTest.cpp under the four pairings of display
# language and code page. Wine takes the user's display language from the
# locale of LC_MESSAGES and the code page from that of LC_CTYPE (measured with
# wine-8.0; a locale that is not generated counts as C, English). The program
# runs from a folder of its own, so its files never lie beside other tests.
# Needs the Wine prefix that the test command prepared.
set -euo pipefail
win64=${VEXI_WIN64_DIR:?}
wine=${VEXI_WINE:-/usr/lib/wine/wine64}
work=$win64/../language-rule
rm -rf "$work"
mkdir -p "$work"
cp "$win64/tests/language_rule_test.exe" "$work/"

run() {  # LC_CTYPE locale, LC_MESSAGES locale, display language Chinese (1 or 0), code page
  echo "== LC_CTYPE=$1 LC_MESSAGES=$2"
  (cd "$work" && env -u LC_ALL -u LANG -u LANGUAGE LC_CTYPE="$1" LC_MESSAGES="$2" VEXI_UI_CHINESE="$3" \
     VEXI_EXPECTED_CODEPAGE="$4" "$wine" ./language_rule_test.exe </dev/null)
}

run zh_CN.UTF-8 zh_CN.UTF-8 1 936
run C C 0 1252
run zh_CN.UTF-8 C 0 936
run C zh_CN.UTF-8 1 1252
rm -rf "$work"
