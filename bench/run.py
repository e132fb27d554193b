#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the OrvanBase benchmarks and prints the paired table.

Every benchmark program runs once with its repetitions interleaved at
random; report.py pairs each OrvanBase result with its counterpart by the
medians of those repetitions. The fresh-process programs (ov_fresh_*) run
each of their works as the first work of a new process, once per repetition
and in random order; their medians are reported as "Fresh<Work>". Then the
class sizes are printed.

Usage: python3 bench/run.py [--build-dir build/release] [--no-build]
                            [--repetitions 9] [--min-time 0.1]
                            [--filter REGEX] [--keep DIR]
"""

import argparse
import json
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import report  # noqa: E402

# Only the paired benchmarks: "<Work>/ov" and "<Work>/std", with any arguments.
PAIRED = r"/(ov|std)(/|$)"


def programs(bin_dir, prefix="ov_bench_"):
    """The programs named prefix..., in the subsystem folders under bin_dir."""
    found = []
    for sub in sorted(os.listdir(bin_dir)):
        folder = os.path.join(bin_dir, sub)
        if not os.path.isdir(folder):
            continue
        for f in sorted(os.listdir(folder)):
            path = os.path.join(folder, f)
            if f.startswith(prefix) and os.path.isfile(path) and os.access(path, os.X_OK):
                found.append(path)
    return found


def run_fresh(path, args):
    """Runs every work of a fresh-process program once per repetition, each run in a
    new process, in random order; returns the medians as a benchmark document."""
    names = subprocess.run([path, "--list"], check=True, capture_output=True,
                           text=True).stdout.split()
    names = [n for n in names if re.search(args.filter or PAIRED, "Fresh" + n)]
    if not names:
        return None
    print("running", os.path.basename(path), file=sys.stderr, flush=True)
    runs = [n for n in names for _ in range(args.repetitions)]
    random.shuffle(runs)
    times = {n: [] for n in names}
    for n in runs:
        out = subprocess.run([path, n], check=True, capture_output=True, text=True).stdout
        times[n].append(float(out.split()[0]))
    return {"benchmarks": [
        {"name": "Fresh" + n, "run_name": "Fresh" + n, "run_type": "aggregate",
         "aggregate_name": "median", "cpu_time": statistics.median(t), "time_unit": "ns"}
        for n, t in times.items()]}


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True)
    subprocess.run(["cmake", "--build", build_dir, "--target", "ov_benchmarks"],
                   cwd=ROOT, check=True)


def run_program(path, args, out_dir):
    out = os.path.join(out_dir, os.path.basename(path) + ".json")
    cmd = [path,
           "--benchmark_repetitions=%d" % args.repetitions,
           "--benchmark_report_aggregates_only=true",
           "--benchmark_enable_random_interleaving=true",
           "--benchmark_min_time=%g" % args.min_time,
           "--benchmark_format=json",
           "--benchmark_out_format=json",
           "--benchmark_out=" + out]
    cmd.append("--benchmark_filter=" + (args.filter or PAIRED))
    print("running", os.path.basename(path), file=sys.stderr, flush=True)
    if os.path.exists(out):
        os.remove(out)
    proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    rc = proc.returncode
    try:
        with open(out) as f:
            return json.load(f)
    except (OSError, ValueError):
        if rc != 0 and not args.filter:
            sys.exit("%s failed (exit status %d)\n%s" % (path, rc, proc.stderr))
        return None  # nothing matched the filter


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--bin-dir", help="where the programs are (default: <build-dir>/bench)")
    ap.add_argument("--no-build", action="store_true", help="do not build first")
    ap.add_argument("--repetitions", type=int, default=9)
    ap.add_argument("--min-time", type=float, default=0.1,
                    help="seconds per repetition of each benchmark")
    ap.add_argument("--filter", help="the benchmarks to run (default: the paired ones)")
    ap.add_argument("--keep", help="keep the JSON results in this directory")
    ap.add_argument("--strict", action="store_true",
                    help="exit with 1 when a target without an explanation is missed")
    args = ap.parse_args()

    bin_dir = args.bin_dir or os.path.join(args.build_dir, "bench")
    if not args.no_build:
        build(args.build_dir)
    if not os.path.isdir(bin_dir):
        sys.exit("no benchmarks in %s: configure a Release build with Google Benchmark "
                 "(apt-get install libbenchmark-dev)" % bin_dir)

    out_dir = args.keep or tempfile.mkdtemp(prefix="ov-bench-")
    os.makedirs(out_dir, exist_ok=True)
    results = []
    for path in programs(bin_dir):
        doc = run_program(path, args, out_dir)
        if doc:
            results.append(doc)
    for path in programs(bin_dir, "ov_fresh_"):
        doc = run_fresh(path, args)
        if doc:
            with open(os.path.join(out_dir, os.path.basename(path) + ".json"), "w") as f:
                json.dump(doc, f)
            results.append(doc)

    missed = report.print_report(results)

    sizes = os.path.join(bin_dir, "ov_bench_sizes")
    if os.path.exists(sizes):
        out = subprocess.run([sizes], check=True, capture_output=True, text=True).stdout
        report.print_sizes(out)
    return 1 if (args.strict and missed) else 0


if __name__ == "__main__":
    sys.exit(main())
