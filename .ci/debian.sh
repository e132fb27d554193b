#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CI: the Debian packages. Builds liborvanbase0.1, liborvanbase-dev and
# orvanbase-tools from a copy of the tree with the README's command
# (dpkg-buildpackage -us -uc -b, which runs the test suite and builds the API
# reference), checks them with lintian, installs them and builds and runs the
# find_package and pkg-config consumers against /usr. The
# packages are removed again at the end, whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v dpkg-buildpackage >/dev/null || need+=(dpkg-dev)
command -v dh >/dev/null || need+=(debhelper)
command -v lintian >/dev/null || need+=(lintian)
command -v pkg-config >/dev/null || need+=(pkgconf)
command -v ninja >/dev/null || need+=(ninja-build)
command -v doxygen >/dev/null || need+=(doxygen)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
packages=(orvanbase-tools liborvanbase-dev liborvanbase0.1)
cleanup() {
  dpkg -r "${packages[@]}" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/src"
tar --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$work/src" -xf -
(cd "$work/src" &&
  DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
  { tail -60 "$work/build.log"; exit 1; }
ls "$work"/*.deb
grep -E 'tests passed|tests failed' "$work/build.log" || { echo "the package build ran no tests"; exit 1; }
# The -dev package carries the HTML reference and the examples.
dev_files=$(dpkg -c "$work"/liborvanbase-dev_*.deb)
for f in doc/liborvanbase-dev/html/index.html doc/liborvanbase-dev/examples/stream_file.cpp; do
  grep -F "/usr/share/$f" <<<"$dev_files" >/dev/null || { echo "liborvanbase-dev lacks /usr/share/$f"; exit 1; }
done

# Errors and warnings fail the step; lintian's informational tags do not.
lintian --fail-on error,warning "$work"/orvanbase_*.changes

dpkg -i "$work"/liborvanbase0.1_*.deb "$work"/liborvanbase-dev_*.deb "$work"/orvanbase-tools_*.deb

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
consumer_args=(-DSOURCE_DIR="$PWD" -DPREFIX=/usr -DLIBDIR="lib/$multiarch" -DVERSION="${version%%-*}"
  -DSHARED=ON -DCONFIG=Release -DGENERATOR=Ninja -DMAKE_PROGRAM="$(command -v ninja)"
  -DCXX="$(command -v g++)")
cmake "${consumer_args[@]}" -DSTEP=cmake -DWORK_DIR="$work/find_package" \
  -P tests/install/RunInstallTest.cmake
cmake "${consumer_args[@]}" -DSTEP=pkgconfig -DPKG_CONFIG="$(command -v pkg-config)" \
  -DWORK_DIR="$work/pkg_config" -P tests/install/RunInstallTest.cmake

# The examples the -dev package ships build and run on their own.
cmake -S /usr/share/doc/liborvanbase-dev/examples -B "$work/examples" -G Ninja >/dev/null
cmake --build "$work/examples" >/dev/null
(cd "$work/examples" && ctest --output-on-failure >/dev/null)

# The tools run from /usr/bin against the installed library.
printf 'file10\nfile9\n' | ov-natsort | head -1 | grep -qx file9
ov-faces --map grid >/dev/null
ov-tsp --demo --generations 5 >/dev/null
echo "debian: packages built with their tests, lintian clean, installed; consumers, examples and tools ran against /usr"
