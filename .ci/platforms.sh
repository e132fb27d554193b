#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CI stage: the other platforms. The library, its unit suite and examples are
# built as a Windows DLL with mingw-w64 and run under Wine, and built for
# aarch64 and s390x (big-endian) Linux and run under qemu-user. Installs what
# it lacks, then prints one line per platform with its counts.
#
# OV_CI_PLATFORMS lists the platforms to run (default: all three), so that a
# run short of time can take fewer: OV_CI_PLATFORMS=windows, or "" for none.
set -euo pipefail
cd "$(dirname "$0")/.."
platforms=${OV_CI_PLATFORMS-windows aarch64 s390x}
if [ -z "$platforms" ]; then
  echo "platforms: none asked for (OV_CI_PLATFORMS is empty)"
  exit 0
fi

need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
[ -x /usr/lib/wine/wine64 ] || need+=(wine wine64)
{ command -v qemu-aarch64 && command -v qemu-s390x; } >/dev/null || need+=(qemu-user)
command -v aarch64-linux-gnu-g++ >/dev/null || need+=(g++-aarch64-linux-gnu)
command -v s390x-linux-gnu-g++ >/dev/null || need+=(g++-s390x-linux-gnu)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
command -v flock >/dev/null || need+=(util-linux)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# The cross sysroots have no iconv modules, which the code pages need: they
# come from the targets' own C library packages, unpacked into the build tree
# (cmake/toolchains/linux-*.cmake hands them to qemu).
fetch_gconv() {
  local arch=$1 triple=$2 dir tmp
  dir=build/gconv/$triple/usr/lib/$triple/gconv
  [ -d "$dir" ] && return 0
  if ! dpkg --print-foreign-architectures | grep -x "$arch" >/dev/null; then
    dpkg --add-architecture "$arch"
    apt-get update -q >/dev/null
  fi
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get download -q "libc6:$arch" >/dev/null 2>&1)
  dpkg -x "$tmp"/libc6_*.deb "$tmp/root"
  mkdir -p "$(dirname "$dir")"
  mv "$tmp/root/usr/lib/$triple/gconv" "$dir"
  rm -rf "$tmp"
}
mkdir -p build
fetch_gconv arm64 aarch64-linux-gnu
fetch_gconv s390x s390x-linux-gnu

# One line per platform: "<platform>: N passed, N failed, N skipped".
summary() {
  local preset=$1 rc=$2 total failed skipped
  total=$(grep -oE 'tests failed out of [0-9]+' "build/$preset.log" | grep -oE '[0-9]+$' || true)
  failed=$(grep -oE '[0-9]+ tests failed out of' "build/$preset.log" | grep -oE '^[0-9]+' || true)
  skipped=$(grep -cE '\(Skipped\)$' "build/$preset.log" || true)
  if [ -z "$total" ]; then
    echo "$preset: build failed"
  else
    echo "$preset: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
  fi
  [ "$rc" = 0 ] || { tail -60 "build/$preset.log"; return 1; }
}

# Compiling dominates and already fills every core, so the platforms take
# turns; each one's tests run while the next one compiles.
jobs=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs
failed=0
declare -A pid
for preset in $platforms; do
  rm -rf "build/$preset"
  cmake --preset "$preset" >"build/$preset.log" 2>&1 &&
    cmake --build --preset "$preset" >>"build/$preset.log" 2>&1 || {
    summary "$preset" 1 || failed=1
    continue
  }
  # g++ for s390x may leave a branch on a stale condition code behind a
  # BRCT loop exit: scan the library and the test objects for one.
  if [ "$preset" = s390x ] && ! python3 .ci/s390x_brct_cc.py "build/$preset" >>"build/$preset.log" 2>&1; then
    echo "$preset: stale condition-code branch after BRCT"
    grep -E 'reads a condition code|s390x brct check' "build/$preset.log" | tail -20
    failed=1
  fi
  ctest --preset "$preset" -LE compile_fail >>"build/$preset.log" 2>&1 &
  pid[$preset]=$!
done
for preset in $platforms; do
  [ -n "${pid[$preset]:-}" ] || continue
  rc=0
  wait "${pid[$preset]}" || rc=$?
  summary "$preset" "$rc" || failed=1
done
exit "$failed"
