#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compares the virtual slots of every class in two abidw files.

abidiff follows member functions through their ELF symbols, so a virtual
without one (pure, or defined inline in a header) can change its signature
unseen although every caller's vtable call now reaches the wrong function.
Here a slot breaks when none of its baseline names (a destructor has several)
is among the current ones. Slots only one side shows are left to abidiff:
which template members get instantiated varies with the library's own code.

Usage: check_vtables.py BASELINE CURRENT; exits 1 on a changed slot.
"""
import sys
import xml.etree.ElementTree as ET


def slots(path):
    found = {}

    def walk(node, scope):
        for child in node:
            if child.tag in ('namespace-decl', 'class-decl', 'union-decl'):
                name = scope + child.get('name', '')
                if child.tag == 'class-decl':
                    for member in child.findall('member-function'):
                        offset = member.get('vtable-offset')
                        decl = member.find('function-decl')
                        if offset is None or decl is None:
                            continue
                        mangled = decl.get('mangled-name') or decl.get('name')
                        found.setdefault((name, int(offset)), set()).add(mangled)
                walk(child, name + '::')
            elif child.tag in ('abi-corpus', 'abi-instr', 'abi-corpus-group'):
                walk(child, scope)

    walk(ET.parse(path).getroot(), '')
    return found


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    before, after = slots(argv[1]), slots(argv[2])
    broken = []
    for key in sorted(before):
        if key in after and not before[key] & after[key]:
            broken.append('%s slot %d: %s -> %s' % (key[0], key[1], ' '.join(sorted(before[key])),
                                                     ' '.join(sorted(after[key]))))
    for line in broken:
        print('changed virtual: ' + line)
    return 1 if broken else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
