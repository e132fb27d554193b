#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CI stage: every fuzz target under AddressSanitizer + UBSan for 10 minutes
# in total, as two lanes of targets run side by side (2 cores, 5 minutes,
# plus the library's build before it).
# A target runs for its weight in units of OV_FUZZ_SECONDS (default 43 s)
# from its committed corpus; the lanes hold equal weights, so neither idles.
#
# Any finding (crash, failed check, leak, hang) fails the stage and leaves
# its input in build/fuzz/findings/. Inputs that reached new coverage are
# kept in build/fuzz/corpus-grown.tar.gz (a CI artifact): merge them into
# tests/fuzz/corpus/<target> with -merge=1 and commit that separately.
set -euo pipefail
cd "$(dirname "$0")/.."

unit=${OV_FUZZ_SECONDS:-43}
# target:weight, lane by lane; each lane starts with a target that builds fast.
# Seven units a lane: 301 s at the default unit.
lanes=("bits:1 sequences:2 strings:1 streams:1 label:1 tools:1"
       "codepage:1 vector:1 graph:1 event:1 ga:1 format:1 rtclass:1")
# The order the lanes first need the programs in.
build_order="bits codepage vector sequences graph strings event streams ga label format rtclass tools"

rm -rf build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target OrvanBase
mkdir -p build/fuzz/findings build/fuzz/ready

# The fuzz programs are built one by one while the first ones already run; a
# lane waits for its next program's mark.
(
  for name in $build_order; do
    if cmake --build build/fuzz --target "ov_fuzz_$name" >"build/fuzz/build-$name.log" 2>&1; then
      touch "build/fuzz/ready/$name"
    else
      touch "build/fuzz/ready/$name.failed"
    fi
  done
) &
builder=$!

# Runs one lane's targets one after the other; returns 1 if any found something.
run_lane() {
  local failed=0 entry name weight new
  for entry in $1; do
    name=${entry%%:*}
    weight=${entry##*:}
    until [ -e "build/fuzz/ready/$name" ]; do
      if [ -e "build/fuzz/ready/$name.failed" ]; then
        echo "   $name: BUILD FAILED"
        cat "build/fuzz/build-$name.log"
        return 1
      fi
      sleep 1
    done
    mkdir -p "build/fuzz/corpus/$name"
    if build/fuzz/tests/fuzz/ov_fuzz_"$name" -max_total_time=$((unit * weight)) -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name-" \
        "build/fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1; then
      new=$(find "build/fuzz/corpus/$name" -type f | wc -l)
      echo "   $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" |
        grep -o '[0-9]*$') inputs in $((unit * weight)) s, no finding, $new new"
    else
      echo "   $name: FINDING"
      tail -40 "build/fuzz/$name.log"
      failed=1
    fi
  done
  return $failed
}

pids=()
for lane in "${lanes[@]}"; do
  run_lane "$lane" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
wait "$builder"

tar -czf build/fuzz/corpus-grown.tar.gz -C build/fuzz corpus
echo "   new inputs: build/fuzz/corpus-grown.tar.gz"
[ "$failed" = 0 ] || { ls build/fuzz/findings; exit 1; }
