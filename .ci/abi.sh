#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CI stage: the shared library's ABI against the baseline recorded for its
# SONAME (tests/abi/<SONAME>.abi, libabigail's abidw output). A change that
# breaks callers fails; one that only adds is reported and passes. A release
# that breaks the ABI bumps the SONAME (the project's major or minor version)
# and records a new baseline:
#
#   bash .ci/abi.sh --update     # writes tests/abi/<SONAME>.abi; commit it
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v abidw >/dev/null || need+=(abigail-tools)
command -v python3 >/dev/null || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}"
fi

rm -rf build/abi
cmake --preset abi >/dev/null
cmake --build --preset abi
cmake --install build/abi --prefix build/abi/stage >/dev/null

lib=$(readlink -f build/abi/libOrvanBase.so)
soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
baseline=tests/abi/$soname.abi
# Only the types the installed headers declare count; where the tree lies does not.
abidw --no-show-locs --no-corpus-path --no-comp-dir-path \
  --headers-dir build/abi/stage/include/OrvanBase --out-file build/abi/current.abi "$lib"

if [ "${1:-}" = "--update" ]; then
  cp build/abi/current.abi "$baseline"
  echo "abi: recorded $baseline"
  exit 0
fi
if [ ! -f "$baseline" ]; then
  echo "abi: no baseline for $soname: a new SONAME records its ABI with 'bash .ci/abi.sh --update'"
  exit 1
fi

rc=0
abidiff --no-show-locs "$baseline" build/abi/current.abi >build/abi/report.txt || rc=$?
# abidiff misses a virtual that has no symbol of its own changing its signature.
python3 tests/abi/check_vtables.py "$baseline" build/abi/current.abi >>build/abi/report.txt || rc=$((rc | 8))
# abidiff's status is a bit set: 1 error, 2 usage, 4 a change, 8 a change that breaks callers.
if (( rc & 11 )); then
  cat build/abi/report.txt
  echo "abi: $soname breaks callers against $baseline: bump the SONAME and record a new baseline"
  exit 1
elif (( rc & 4 )); then
  cat build/abi/report.txt
  echo "abi: $soname only adds to $baseline (compatible)"
else
  echo "abi: $soname matches $baseline"
fi
