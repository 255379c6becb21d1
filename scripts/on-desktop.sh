#!/usr/bin/env bash
# Runs a Windows or end-to-end test on the Wine desktop ctest gave it (its
# resource group "desktops", see scripts/desktops.sh), or on the test
# command's own desktop when ctest gave none. A desktop runs one test at a
# time: without resource groups (ctest run without the resource file) the
# tests take turns on the lock of desktop 0.
# Usage: on-desktop.sh <desktops folder> <command...>
set -uo pipefail
desktops=$1; shift
id=0
if [[ ${CTEST_RESOURCE_GROUP_0_DESKTOPS:-} =~ ^id:([0-9]+), ]]; then
  id=${BASH_REMATCH[1]}
fi
if ((id > 0)); then
  [[ -f $desktops/$id/env ]] || { echo "on-desktop: desktop $id was not started (no $desktops/$id/env)"; exit 1; }
  source "$desktops/$id/env"
fi
mkdir -p "$desktops"
exec flock "$desktops/$id.lock" "$@"
