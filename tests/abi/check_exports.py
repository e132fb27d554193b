#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the exported symbols of the library against exports.txt: the dynamic
symbol table of libOrvanBase.so (nm -D), or the export table of OrvanBase.dll
(objdump -p, with --objdump).

Every entry whose classes the headers already define must own at least one
exported symbol; no symbol may belong to a forbidden name or be a listed private helper; and every other
exported symbol of the library's own must belong to an entry. Symbols of the
standard library's templates (std::, __gnu_cxx::) are the compiler's business
and are ignored.

Usage: check_exports.py --lib libOrvanBase.so --list exports.txt
                        --source-dir <repo> [--nm nm]
       check_exports.py --lib OrvanBase.dll --objdump objdump [--cxxfilt c++filt] ...
"""

import argparse
import os
import re
import subprocess
import sys

# Prefixes the demangler puts before the entity a symbol belongs to.
SPECIAL_PREFIXES = (
    "vtable for ",
    "VTT for ",
    "construction vtable for ",
    "typeinfo for ",
    "typeinfo name for ",
    "guard variable for ",
    "non-virtual thunk to ",
    "virtual thunk to ",
    "covariant return thunk to ",
    "TLS init function for ",
    "TLS wrapper function for ",
    "transaction clone for ",
    "reference temporary #",
)

IGNORED_NAMESPACES = ("std", "__gnu_cxx", "__cxxabiv1", "__gnu_debug")

# g++ for Windows exports the type information of every class that an
# exported class derives from (the owning lists' bases, their tag), which an
# ELF build keeps hidden; a DLL's list is checked without those.
PE_IGNORED_PREFIXES = ("typeinfo for ", "typeinfo name for ")

# Inline operators of <new> that a translation unit may export as weak symbols.
IGNORED_FREE = ("operator new", "operator new[]", "operator delete", "operator delete[]")

# Words of a template argument list that are not class names.
BUILTIN_WORDS = {
    "char", "char16_t", "char32_t", "wchar_t", "bool", "short", "int", "long",
    "unsigned", "signed", "float", "double", "void", "const", "volatile",
    "std", "int16_t", "int32_t", "uint32_t",
}

HEADER_DIRS = ("include", "base", "containers", "text", "stream", "rtclass", "bits",
               "graph", "event", "ga")


def strip_special(name):
    """Removes the demangler's 'vtable for ' and similar prefixes."""
    changed = True
    while changed:
        changed = False
        for prefix in SPECIAL_PREFIXES:
            if name.startswith(prefix):
                name = name[len(prefix):]
                if prefix == "construction vtable for ":
                    name = name.split("-in-", 1)[0]
                if prefix == "reference temporary #":
                    name = name.split(" for ", 1)[1] if " for " in name else name
                changed = True
    return name


def is_word_char(c):
    return c.isalnum() or c == "_"


def qualified_name(sym):
    """The qualified name a demangled symbol declares, without its return type
    and parameters: 'OvDynArray<GA_Gene*>::Append(GA_Gene* const&)' gives
    'OvDynArray<GA_Gene*>::Append'."""
    angle = paren = 0
    last_space = -1
    operator_at = -1
    i, n = 0, len(sym)
    while i < n:
        if (angle == 0 and paren == 0 and sym.startswith("operator", i)
                and (i == 0 or not is_word_char(sym[i - 1]))
                and (i + 8 >= n or not is_word_char(sym[i + 8]))):
            if operator_at < 0:
                operator_at = i
            i += 8
            if sym.startswith("()", i):
                i += 2
            else:
                while i < n and sym[i] in "<>=!+-*/%^&|~,[]":
                    i += 1
            continue
        c = sym[i]
        if c == "<":
            angle += 1
        elif c == ">":
            angle -= 1
        elif c == "(":
            if angle == 0 and paren == 0:
                break
            paren += 1
        elif c == ")":
            paren -= 1
        elif c == " " and angle == 0 and paren == 0 and operator_at < 0:
            last_space = i
        i += 1
    return sym[last_space + 1:i].strip()


def split_scopes(name):
    """Splits 'A<x::y>::B::f' at the top-level '::' into ['A<x::y>', 'B', 'f']."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(name):
        c = name[i]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == ":" and depth == 0 and name.startswith("::", i):
            parts.append(name[start:i])
            i += 2
            start = i
            continue
        i += 1
    parts.append(name[start:])
    return parts


def template_name(name):
    return name.split("<", 1)[0]


def normalize(name):
    """Drops the spaces beside punctuation: 'A<char const *>' is 'A<char const*>'."""
    return re.sub(r"\s*([^\w\s])\s*", r"\1", name.strip())


def read_list(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split(None, 1)
            if len(fields) != 2 or fields[0] not in (
                    "class", "instance", "function", "data", "forbidden", "private"):
                sys.exit(f"{path}:{number}: cannot read '{line}'")
            entries.append((fields[0], normalize(fields[1])))
    return entries


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def read_headers(source_dir):
    texts = []
    for folder in HEADER_DIRS:
        root = os.path.join(source_dir, folder)
        if not os.path.isdir(root):
            continue
        for dirpath, _, files in os.walk(root):
            for name in sorted(files):
                if name.endswith(".h"):
                    with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                        texts.append(strip_comments(f.read()))
    return "\n".join(texts)


def class_defined(headers, name):
    pattern = (r"\b(?:class|struct)\s+(?:OV_API\s+)?" + re.escape(name) +
               r"(?:\s+final)?\s*[:{]")
    return re.search(pattern, headers) is not None


def entry_classes(kind, name):
    """The class names an entry needs defined before it is checked."""
    if kind == "data":
        return [split_scopes(name)[0]]
    words = re.findall(r"[A-Za-z_]\w*", name)
    return [w for w in words if w not in BUILTIN_WORDS]


def entry_declared(headers, kind, name):
    if kind == "function":
        return re.search(r"\b" + re.escape(name) + r"\s*\(", headers) is not None
    return all(class_defined(headers, c) for c in entry_classes(kind, name))


def read_symbols(nm, lib):
    def run(extra):
        out = subprocess.run([nm, "-D", "--defined-only", "-p"] + extra + [lib],
                             check=True, capture_output=True, text=True).stdout
        return [line.split(None, 2)[2] for line in out.splitlines()
                if len(line.split(None, 2)) == 3]
    mangled = run([])
    demangled = run(["-C"])
    if len(mangled) != len(demangled):
        sys.exit("nm gave different symbol counts with and without -C")
    return [(m, d) for m, d in zip(mangled, demangled) if m.startswith("_Z")]


def read_pe_symbols(objdump, cxxfilt, lib):
    """The names in a DLL's export table, mangled and demangled."""
    out = subprocess.run([objdump, "-p", lib], check=True, capture_output=True,
                         text=True).stdout
    mangled, inside = [], False
    for line in out.splitlines():
        if "[Ordinal/Name Pointer] Table" in line:
            inside = True
            continue
        if inside:
            match = re.match(r"\s*\[\s*\d+\]\s+(\S+)", line)
            if not match:
                break
            mangled.append(match.group(1))
    mangled = [m for m in mangled if m.startswith("_Z")]
    demangled = subprocess.run([cxxfilt], input="\n".join(mangled) + "\n", check=True,
                               capture_output=True, text=True).stdout.splitlines()
    if len(demangled) != len(mangled):
        sys.exit("c++filt gave a different number of names")
    return [(m, d) for m, d in zip(mangled, demangled) if not d.startswith(PE_IGNORED_PREFIXES)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lib", required=True)
    parser.add_argument("--list", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--objdump", help="read a DLL's export table with this objdump")
    parser.add_argument("--cxxfilt", default="c++filt")
    args = parser.parse_args()

    entries = read_list(args.list)
    headers = read_headers(args.source_dir)

    # Each symbol: (demangled text, qualified name, its first scope).
    symbols = []
    exported = (read_pe_symbols(args.objdump, args.cxxfilt, args.lib) if args.objdump
                else read_symbols(args.nm, args.lib))
    for _, demangled in exported:
        name = qualified_name(strip_special(demangled))
        scopes = split_scopes(name)
        symbols.append((demangled, normalize(name), normalize(scopes[0]), len(scopes)))

    owners = {name for kind, name in entries if kind in ("class", "instance")}
    functions = {name for kind, name in entries if kind == "function"}
    data = {name for kind, name in entries if kind == "data"}
    forbidden = [name for kind, name in entries if kind == "forbidden"]
    # A DLL exports every member of an exported class, private helpers too.
    private = ({name for kind, name in entries if kind == "private"}
               if not args.objdump else set())

    failures = []
    unexpected = False
    pending = []
    checked = 0
    for kind, name in entries:
        if kind in ("forbidden", "private"):
            continue
        if not entry_declared(headers, kind, name):
            pending.append(f"{kind} {name}")
            continue
        checked += 1
        if kind in ("class", "instance"):
            found = any(first == name for _, _, first, _ in symbols)
        elif kind == "function":
            found = any(depth == 1 and template_name(first) == name
                        for _, _, first, depth in symbols)
        else:
            found = any(qual == name for _, qual, _, _ in symbols)
        if not found:
            hint = (" (add `template class OV_API ...;` in a .cpp of the library)"
                    if kind == "instance" else
                    " (declare it OV_API and define it out of line)")
            failures.append(f"missing: {kind} {name}{hint}")

    for demangled, qual, first, depth in symbols:
        # The scopes a symbol is declared in, not the template arguments: a member
        # template of an exported instance may be instantiated with a type local to
        # a function whose signature names a forbidden class.
        if any(template_name(scope) in forbidden for scope in split_scopes(qual)):
            failures.append(f"forbidden export: {demangled}")
            continue
        if qual in private:
            failures.append(f"private helper exported: {demangled} (mark it OV_LOCAL)")
            continue
        if template_name(first) in IGNORED_NAMESPACES:
            continue
        if first in owners or qual in data:
            continue
        if depth == 1 and template_name(first) in functions:
            continue
        if depth == 1 and first in IGNORED_FREE:
            continue
        # A free operator of an exported class, such as a comparison.
        if depth == 1 and first.startswith("operator") and any(
                re.search(r"\b" + re.escape(o) + r"(?![\w<])", normalize(demangled))
                for o in owners):
            continue
        failures.append(f"unexpected export: {demangled}")
        unexpected = True

    print(f"{len(symbols)} exported C++ symbols; {checked} entries checked, "
          f"{len(pending)} not yet declared in the headers")
    for item in pending:
        print(f"  not yet declared: {item}")
    for item in dict.fromkeys(failures):
        print(item)
    if unexpected:
        print("An unexpected export is either an internal helper that should not carry "
              "OV_API (or should live in an unnamed namespace), or a new part of the "
              f"interface that belongs in {args.list}.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
