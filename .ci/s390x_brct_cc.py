#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Scans s390x objects for a condition code read straight after a BRCT exit.

g++ 11 and 12 can leave, after a counted loop that ends in BRCT/BRCTG, a
conditional branch that tests a condition code no instruction on that path
set (after cse1 and loop2_doloop; OvList::SetLength hung under qemu for it).
BRCT itself leaves the code alone, so such a branch tests whatever the loop
body last compared. -fno-branch-count-reg keeps the compiler from making
these loops; this check makes sure no such branch is left in the objects.

From every BRCT/BRCTG it walks the fall-through path over instructions that
neither set nor read the condition code (loads, stores, address arithmetic,
shifts without a code) and reports the first that reads it: a conditional
branch (mask other than 0 and 15), a load/store/select on condition, IPM, an
add or subtract with carry. Any other instruction ends the walk.

Usage: s390x_brct_cc.py [--objdump TOOL] FILE_OR_DIR...  (directories are
searched for *.o and *.so*). Exit status 1 when something is found, 2 when
nothing was scanned.
"""

import argparse
import os
import re
import subprocess
import sys

# Instructions that neither set nor read the condition code and fall through.
NO_CC = set("""
l ly lg lgf lgh lh lhy llgf llgc llgh llc llh llgt lb lgb lat lgat
lr lgr lgfr llgfr llgcr llghr llcr llhr lgbr lghr lhr lbr llgtr
lhi lghi lgfi llihf llihh llihl llilf llilh llill iihf iihh iihl iilf iilh iill
la lay larl lm lmy lmg lrl lgrl lgfrl llgfrl lhrl lghrl llhrl llghrl
ld ldy le ley ldr ler lzdr lzer lzxr ldgr lgdr ldeb lxdb
st sty stg sth sthy stc stcy std stdy ste stey stm stmy stmg strl stgrl sthrl
mvi mviy mvc mvhi mvghi mvhhi
sll srl sllg srlg sllk srlk rll rllg risbgn risbgnz
msr msgr msgfr ms msy msg msgf msfi msgfi mhi mghi mh mhy
lrvr lrvgr lrv lrvg lrvh strv strvg strvh
pfd pfdrl ear sar nop nopr jnop
""".split())

# Readers of the condition code other than the branches.
CC_READERS = re.compile(
    r"^(loc|locr|locg|locgr|lochi|locghi|lochhi|locfh|locfhr|stoc|stocg|stocfh"
    r"|selr|selgr|selfhr|ipm|alcr|alcgr|alc|alcg|slbr|slbgr|slb|slbg)"
    r"(o|h|nle|l|nhe|lh|ne|nz|e|z|nlh|he|nl|le|nh|no)?$")

COND = "(o|h|nle|p|l|nhe|m|lh|ne|nz|e|z|nlh|he|nl|nm|le|nh|np|no)"
# jCOND, jgCOND (relative), bCOND, bCONDr (register and indexed forms).
COND_BRANCH = re.compile(r"^(jg?|b)" + COND + r"r?$")
# brc, brcl, bc, bcr with an explicit mask as first operand.
MASK_BRANCH = re.compile(r"^(brc|brcl|bc|bcr)$")

LINE = re.compile(r"^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$")


def reads_cc(mnemonic, operands):
    if COND_BRANCH.match(mnemonic):
        return True
    if MASK_BRANCH.match(mnemonic):
        mask = operands.split(",", 1)[0].strip()
        try:
            value = int(mask, 0)
        except ValueError:
            return True
        return value not in (0, 15)
    return bool(CC_READERS.match(mnemonic))


def scan(objdump, path):
    out = subprocess.run([objdump, "-d", "--no-show-raw-insn", path], check=True,
                         capture_output=True, text=True).stdout
    found = []
    function = "?"
    insns = []
    for line in out.splitlines():
        head = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if head:
            function = head.group(1)
            continue
        m = LINE.match(line)
        if m:
            insns.append((m.group(1), m.group(2), m.group(3), function))
    for i, (addr, mnem, _, func) in enumerate(insns):
        if mnem not in ("brct", "brctg"):
            continue
        for at, m2, ops2, f2 in insns[i + 1:]:
            if f2 != func:
                break
            if m2 in NO_CC:
                continue
            if reads_cc(m2, ops2):
                found.append(f"{path}: {func}: {mnem} at {addr} falls through to "
                             f"{m2} {ops2.split('<')[0].strip()} at {at}, "
                             "which reads a condition code nothing set")
            break
    return found


def objects(paths):
    for p in paths:
        if os.path.isdir(p):
            for root, _, files in os.walk(p):
                for f in sorted(files):
                    if f.endswith(".o") or re.search(r"\.so(\.[0-9]+)*$", f):
                        full = os.path.join(root, f)
                        if not os.path.islink(full):
                            yield full
        else:
            yield p


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--objdump", default="s390x-linux-gnu-objdump")
    ap.add_argument("paths", nargs="+")
    args = ap.parse_args()
    count = 0
    found = []
    for path in objects(args.paths):
        count += 1
        found += scan(args.objdump, path)
    if count == 0:
        print("s390x brct check: no objects found", file=sys.stderr)
        return 2
    for f in found:
        print(f)
    print(f"s390x brct check: {count} objects, {len(found)} stale condition-code reads")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
