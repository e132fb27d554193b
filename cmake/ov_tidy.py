#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs clang-tidy over the library's sources for the tidy target.

  python3 cmake/ov_tidy.py BUILD_DIR FILE_REGEX [JOBS]

Reads BUILD_DIR/compile_commands.json, runs one clang-tidy per matching source
(JOBS at a time, 0 for one per core), prints each finding with its notes, and
ends with one verdict line. The exit status is 1 on any finding or failed run.
clang-tidy is looked up when this runs, so installing it needs no new
configure run.
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import sys
from concurrent.futures import ThreadPoolExecutor

# clang-tidy's chatter around the findings.
NOISE = re.compile(r"^(\d+ warnings?( and \d+ errors?)? generated\.|Suppressed \d+ warnings|"
                   r"Use -header-filter=|Error while processing )")
FINDING = re.compile(r": (warning|error): ")

# Flags of g++ that clang does not know.
GCC_ONLY = {"-fno-gnu-unique"}


def main():
    build_dir, pattern = sys.argv[1], re.compile(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 and int(sys.argv[3]) > 0 else os.cpu_count()
    tidy = shutil.which("clang-tidy")
    if not tidy:
        print("tidy: FAILED, clang-tidy not found (apt-get install clang-tidy)")
        return 1
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        db = json.load(f)
    files = sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in db})
    # clang-tidy parses g++'s command lines with clang's driver: drop the g++-only
    # flags it would stop on, in a copy of the database.
    for e in db:
        if "command" in e:
            e["command"] = " ".join(a for a in e["command"].split(" ") if a not in GCC_ONLY)
        if "arguments" in e:
            e["arguments"] = [a for a in e["arguments"] if a not in GCC_ONLY]
    db_dir = tempfile.mkdtemp(prefix="ov-tidy-")
    with open(os.path.join(db_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(db, f)
    files = [f for f in files if pattern.search(f)]
    if not files:
        print("tidy: FAILED, no source matches %s in %s" % (pattern.pattern, build_dir))
        return 1

    def run(path):
        done = subprocess.run([tidy, "-p", db_dir, "--quiet", "--use-color=false", path],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return done.returncode, done.stdout

    findings, failed = 0, 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for status, output in pool.map(run, files):
            lines = [l for l in output.splitlines() if l.strip() and not NOISE.match(l)]
            findings += sum(1 for l in lines if FINDING.search(l))
            failed += status != 0
            if lines:
                print("\n".join(lines))
    if findings or failed:
        print("tidy: FAILED, %d finding(s) in %d files%s" %
              (findings, len(files), ", %d clang-tidy run(s) failed" % failed if failed else ""))
        return 1
    print("tidy: clean, no findings in %d files" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
