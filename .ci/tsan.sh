#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CI stage: the library and the threads test under ThreadSanitizer (clang++),
# built alone (no other test program), and the test run once.
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf build/tsan
cmake --workflow --preset tsan
