// ov-natsort - sorts lines by their natural label order.
//
// Lines that differ only in their numbers follow the numbers' values, so
// "file2" comes before "file10" (CompareLabelA). Reads standard input and
// writes the sorted lines to standard output:
//
//   ls | ov-natsort          natural order
//   ov-natsort -r < names    reversed
//   ov-natsort -u < names    one line per label ("a07" and "a7" are one label)
//   ov-natsort --demo        sorts a built-in list

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "OvText.h"

namespace {

const char* const kDemo[] = {"track10.ogg", "track2.ogg", "Track1.ogg", "track1.ogg",
                             "track02.ogg", "v1.10",      "v1.9",       "v1.9.1",
                             "item",        "item0",      "item100",    "item20"};

void PrintUsage(std::ostream& out) {
    out << "usage: ov-natsort [-r] [-u] [--demo]\n"
           "Sorts the lines of standard input in natural label order (item2 before item10).\n"
           "  -r      reverse the order\n"
           "  -u      keep only the first line of each equal label\n"
           "  --demo  sort a built-in list instead of standard input\n"
           "  --help  show this text\n";
}

} // namespace

int main(int argc, char** argv) {
    bool reverse = false, unique = false, demo = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-r")) {
            reverse = true;
        } else if (!std::strcmp(argv[i], "-u")) {
            unique = true;
        } else if (!std::strcmp(argv[i], "--demo")) {
            demo = true;
        } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            PrintUsage(std::cout);
            return 0;
        } else {
            std::cerr << "ov-natsort: unknown argument '" << argv[i] << "'\n";
            PrintUsage(std::cerr);
            return 2;
        }
    }

    std::vector<std::string> lines;
    if (demo) {
        lines.assign(std::begin(kDemo), std::end(kDemo));
    } else {
        for (std::string line; std::getline(std::cin, line);)
            lines.push_back(line);
    }

    // Stable, so lines with equal labels keep their input order.
    std::stable_sort(lines.begin(), lines.end(),
                     [reverse](const std::string& a, const std::string& b) {
                         const int order = CompareLabelA(a.c_str(), b.c_str());
                         return reverse ? order > 0 : order < 0;
                     });
    if (unique) {
        auto same = [](const std::string& a, const std::string& b) {
            return CompareLabelA(a.c_str(), b.c_str()) == 0;
        };
        lines.erase(std::unique(lines.begin(), lines.end(), same), lines.end());
    }
    for (const std::string& line : lines)
        std::cout << line << '\n';
    return std::cout.good() ? 0 : 1;
}
