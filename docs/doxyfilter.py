#!/usr/bin/env python3
"""Doxygen input filter for the OrvanBase headers.

Each header opens with an overview comment in plain `//` lines ("OvDynArray.h -
the contiguous, growable sequence.", then usage, growth, invariants). This
filter hands it to doxygen as the detailed description of the class the header
is named after (or of the header file, when no class carries its name), with
the indented examples as code; docs/groups.dox puts the classes into groups. It also keeps two kinds
of notes out of the one-line briefs:

  /// On allocation failure: ...   above a class  ->  a detail paragraph
  /// Slot 3: deletes every ...    above a member ->  "Deletes every ..." and
                                                      "Virtual slot 3." in the details
  /// Slot 12.                     above a member ->  the overridden operation's
                                                      documentation

Line numbers stay as they are, so doxygen's messages point into the header.
In Markdown pages (the README) it doubles the '%' that doxygen would swallow.
Run it by hand to see what doxygen reads:

  python3 docs/doxyfilter.py containers/OvDynArray.h
"""

import os
import re
import sys

CODE_INDENT = "   "  # examples in the overviews are indented by three spaces after "//"


def main_class(text, stem):
    pattern = r"^(?:template\s*<[^;{]*>\s*)?(?:class|struct)\s+(?:OV_API\s+)?%s\b(?!\s*;)" % re.escape(stem)
    return re.search(pattern, text, re.M) is not None


def defer_class_comment(lines, stem):
    """The main class's own /// block follows the overview's brief as details."""
    decl = re.compile(r"^(?:class|struct)\s+(?:OV_API\s+)?%s\b(?!\s*;)" % re.escape(stem))
    for k, line in enumerate(lines):
        if decl.match(line):
            top = k
            if top > 0 and lines[top - 1].startswith("template"):
                top -= 1
            first = top
            while first > 0 and lines[first - 1].lstrip().startswith("///"):
                first -= 1
            if first < top and "@details" not in lines[first]:
                lines[first] = lines[first].replace("///", "/// @details", 1)
            return


def lift_overview(lines, path):
    """Turns the leading // block into a /// block for doxygen, in place."""
    end = 0
    while end < len(lines) and lines[end].startswith("//") and not lines[end].startswith("///"):
        end += 1
    if end == 0:
        return
    body = [line[2:] for line in lines[:end]]
    first = re.match(r"\s*\S+\.h\s+-\s+(.*)", body[0])
    if first:
        text = first.group(1)
        body[0] = " " + text[:1].upper() + text[1:]
    stem = os.path.splitext(os.path.basename(path))[0]
    command = "@file"
    if main_class("\n".join(lines), stem):
        command = "@class " + stem
        defer_class_comment(lines, stem)

    # Indented runs are examples: fence them with the blank lines around them
    # (or on their own first and last lines when there is none).
    k = 0
    while k < len(body):
        if body[k].startswith(CODE_INDENT) and body[k].strip():
            start = k
            while k < len(body) and (body[k].startswith(CODE_INDENT) or not body[k].strip()):
                k += 1
            stop = k - 1
            while stop > start and not body[stop].strip():
                stop -= 1
            if start > 0 and not body[start - 1].strip():
                body[start - 1] = " @code"
            else:
                body[start] = " @code " + body[start].strip()
            if stop + 1 < len(body) and not body[stop + 1].strip():
                body[stop + 1] = " @endcode"
            else:
                body[stop] += " @endcode"
            k = stop + 2
        else:
            k += 1

    # The command takes the blank line behind the first paragraph (the brief),
    # or the empty line behind the block.
    blank = next((i for i, line in enumerate(body) if not line.strip()), None)
    if blank is not None:
        body[blank] = " " + command
    elif end < len(lines) and not lines[end].strip():
        lines[end] = "/// " + command
    lines[:end] = ["///" + line for line in body]


SLOT = re.compile(r"^(\s*)///\s*Slot (\d+)[:.]?\s*(.*)$")
ALLOC = re.compile(r"^(\s*)///\s*(?:@details\s+)?On allocation failure:\s*(.*)$")


def move_notes(lines):
    k = 0
    while k < len(lines):
        slot = SLOT.match(lines[k])
        if slot:
            indent, number, rest = slot.groups()
            last = k
            if not rest and not lines[k + 1].lstrip().startswith("///"):
                # Nothing but the number: the member takes the documentation of
                # the operation it overrides.
                lines[k] = "%s// Slot %s." % (indent, number)
                k += 1
                continue
            lines[k] = "%s/// %s" % (indent, rest[:1].upper() + rest[1:])
            while last + 1 < len(lines) and lines[last + 1].lstrip().startswith("///"):
                last += 1
            lines[last] += " @details Virtual slot %s." % number
            k = last + 1
            continue
        alloc = ALLOC.match(lines[k])
        if alloc:
            indent, rest = alloc.groups()
            lines[k] = "%s/// @details **On allocation failure:** %s" % (indent, rest)
        k += 1


def convert_markdown(text):
    """Doxygen reads '%' outside code blocks as "do not link": double it there."""
    lines = text.split("\n")
    for k, line in enumerate(lines):
        if not line.startswith("    "):
            lines[k] = line.replace("%", "%%")
    return "\n".join(lines)


def convert(text, path):
    if path.endswith(".md"):
        return convert_markdown(text)
    lines = text.split("\n")
    lift_overview(lines, path)
    move_notes(lines)
    return "\n".join(lines)


if __name__ == "__main__":
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        sys.stdout.write(convert(f.read(), path))
