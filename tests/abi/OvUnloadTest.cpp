// SPDX-License-Identifier: MIT
// OvUnloadTest.cpp - the shared library can be unloaded: its dynamic symbol
// table binds nothing STB_GNU_UNIQUE (the dynamic linker never unloads a
// library that defines such a symbol), and after dlopen, a call into it and
// dlclose, no page of it stays mapped.
//
//   ov_test_unload path/to/libOrvanBase.so

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Names of the dynamic symbols bound STB_GNU_UNIQUE, read from the file's
// section headers as readelf --dyn-syms does.
bool UniqueSymbols(const std::string& path, std::vector<std::string>& found) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    Elf64_Ehdr eh;
    if (file.size() < sizeof eh)
        return false;
    std::memcpy(&eh, file.data(), sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
        eh.e_shentsize != sizeof(Elf64_Shdr) ||
        eh.e_shoff + std::uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr) > file.size())
        return false;
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    std::memcpy(sections.data(), file.data() + eh.e_shoff, eh.e_shnum * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_type != SHT_DYNSYM || s.sh_link >= sections.size())
            continue;
        const Elf64_Shdr& names = sections[s.sh_link];
        if (s.sh_offset + s.sh_size > file.size() || names.sh_offset + names.sh_size > file.size())
            return false;
        for (std::uint64_t off = 0; off + sizeof(Elf64_Sym) <= s.sh_size;
             off += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            std::memcpy(&sym, file.data() + s.sh_offset + off, sizeof sym);
            if (ELF64_ST_BIND(sym.st_info) == STB_GNU_UNIQUE && sym.st_name < names.sh_size)
                found.emplace_back(file.data() + names.sh_offset + sym.st_name);
        }
    }
    return true;
}

bool Mapped(const std::string& realPath) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= realPath.size() &&
            line.compare(line.size() - realPath.size(), realPath.size(), realPath) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s libOrvanBase.so\n", argv[0]);
        return 2;
    }
    char resolved[PATH_MAX];
    if (!realpath(argv[1], resolved)) {
        std::fprintf(stderr, "no such library: %s\n", argv[1]);
        return 1;
    }
    const std::string path = resolved;

    std::vector<std::string> unique;
    if (!UniqueSymbols(path, unique)) {
        std::fprintf(stderr, "cannot read the ELF symbol table of %s\n", path.c_str());
        return 1;
    }
    for (const std::string& name : unique)
        std::fprintf(stderr, "STB_GNU_UNIQUE symbol: %s\n", name.c_str());

    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    // int IsOS64(): one call into the library, so that it has run.
    auto* isOS64 = reinterpret_cast<int (*)()>(dlsym(lib, "_Z6IsOS64v"));
    if (!isOS64 || isOS64() != 1) {
        std::fprintf(stderr, "IsOS64 not found or not 1\n");
        return 1;
    }
    if (dlclose(lib) != 0) {
        std::fprintf(stderr, "dlclose: %s\n", dlerror());
        return 1;
    }
    const bool stays = Mapped(path) || dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr;
    if (stays)
        std::fprintf(stderr, "%s stays loaded after dlclose\n", path.c_str());
    std::printf("%zu unique symbols; %s\n", unique.size(), stays ? "still loaded" : "unloaded");
    return unique.empty() && !stays ? 0 : 1;
}
