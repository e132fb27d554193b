#!/bin/sh
# SPDX-License-Identifier: MIT
# ov-wine-run.sh PREFIX PROGRAM [ARGS...] - runs a Windows program under Wine.
#
# PREFIX is a throwaway Wine prefix (in the build tree); it is made once, under
# a lock, so that programs started in parallel do not race to create it. The
# mingw-w64 runtime DLLs, and those in OV_WINE_DLL_PATH, are found through
# WINEPATH.
set -e
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPATH="Z:$runtime;Z:/usr/x86_64-w64-mingw32/lib${OV_WINE_DLL_PATH:+;Z:$OV_WINE_DLL_PATH}"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine
if [ ! -f "$prefix/.ov-ready" ]; then
  mkdir -p "$prefix"
  flock "$prefix/.ov-lock" sh -c '
    [ -f "$WINEPREFIX/.ov-ready" ] && exit 0
    "$1" wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.ov-ready"' sh "$wine"
fi
exec "$wine" "$@"
