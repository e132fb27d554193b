#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CI stage: the release build's shared library passes hardening-check
# (devscripts): stack protector, fortified libc calls, full RELRO, immediate
# binding and the x86 control-flow protection. The last needs every object
# linked in to carry the CET property; where the C runtime's own start files
# (crti.o) carry none, as on Debian 12, no library linked with them can, and
# that one check is skipped with the reason printed.
set -euo pipefail
cd "$(dirname "$0")/.."

lib=$(find build/release -maxdepth 1 -name 'libOrvanBase.so.*.*.*' -type f | head -1)
[ -n "$lib" ] || { echo "no release library in build/release"; exit 1; }

skip=()
crti=$(${CXX:-g++} -print-file-name=crti.o)
if [ "$(uname -m)" = x86_64 ] && ! readelf -n "$crti" 2>/dev/null | grep 'x86 feature: IBT' >/dev/null; then
  echo "   $crti carries no CET property: control-flow protection not checked"
  skip+=(--nocfprotection)
fi
hardening-check "${skip[@]}" "$lib"
