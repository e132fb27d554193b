#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a tool ($1) on one line of ten million fields (20 MB) with its address
# space bounded to 256 MB: the fields are looked at one by one, so the tool
# refuses or reads the line in about its own size, never in gigabytes.
# $2 is the exit status expected, $3 a folder for the line, and the rest the
# tool's options.
set -e
tool=$1 expected=$2 work=$3
shift 3
mkdir -p "$work"
yes 1 | head -n 10000000 | tr '\n' ' ' > "$work/line.txt"
echo >> "$work/line.txt"
set +e
(ulimit -v 262144 && exec "$tool" "$@" "$work/line.txt" > /dev/null 2> "$work/err.txt")
status=$?
set -e
[ "$status" = "$expected" ] || { echo "exit status $status, expected $expected"; head -c 300 "$work/err.txt"; exit 1; }
