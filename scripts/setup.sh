#!/usr/bin/env bash
# Installs what building, running and testing need on a fresh Debian 12
# machine (as root), and generates the zh_CN.UTF-8 locale. Safe to run again.
set -euo pipefail

packages=(
  cmake make clang libclang-rt-14-dev googletest
  g++-mingw-w64-x86-64 g++-mingw-w64-i686
  wine64 wine64-tools xvfb xdotool imagemagick fonts-wqy-microhei locales
  mencoder libmediainfo0v5 libmediainfo-dev mediainfo ffmpeg
  evilwm  # the benchmarks' desktop: Wine waits up to 2 s per closed window without a window manager
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi
