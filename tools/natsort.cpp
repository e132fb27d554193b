// SPDX-License-Identifier: MIT
// ov-natsort - sorts lines by their natural label order.
//
// Lines that differ only in their numbers follow the numbers' values, so
// "file2" comes before "file10" (CompareLabelW). Each line is decoded from
// the input's code page to 16-bit text first and compared there, so a digit
// behind a multi-byte character counts as a digit ("第9章" before "第10章").
// The code page follows the locale (LC_ALL, LC_CTYPE, LANG; on Windows the
// ANSI code page); -c chooses one.
// Lines are written back as they were read, byte for byte.
//
//   ls | ov-natsort                 natural order
//   ov-natsort -r -o sorted names   reversed, into the file sorted
//   ov-natsort -u a b               merges a and b, each distinct line once
//   ov-natsort --demo               sorts a built-in list

#include "OvText.h"
#include "OvTool.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#endif

namespace {

const char kUsage[] =
    "usage: ov-natsort [-r] [-u] [-c CODEPAGE] [-o FILE] [FILE...]\n"
    "Sorts the lines of the files (or of standard input, also for '-') in natural\n"
    "label order: text first, then the digits of the line read as one number, so\n"
    "item2 comes before item10 and item007 sits with item7. Lines with equal\n"
    "labels keep their input order.\n"
    "  -r, --reverse        reverse the order\n"
    "  -u, --unique         write each distinct line once (file01 and file001 both stay)\n"
    "  -c, --codepage N     the input's code page: 65001 (UTF-8), 1252, 932, 936, 949,\n"
    "                       950, ... (default: the locale's, UTF-8 when it has none;\n"
    "                       on Windows the ANSI code page)\n"
    "  -o, --output FILE    write to FILE, after all input is read (FILE may be an input)\n"
    "      --demo           sort a built-in list instead of the input\n"
    "  -h, --help           show this text\n"
    "      --version        show the version\n";

const char* const kDemo[] = {"track10.ogg", "track2.ogg", "Track1.ogg", "track1.ogg", "track02.ogg",
                             "v1.10",       "v1.9",       "v1.9.1",     "item",       "item0",
                             "item100",     "item20",     "第10章",     "第9章",      "第1章"};

#ifdef _WIN32
// The thread's ANSI code page, as the system's conversions take it.
std::uint32_t LocaleCodePage() { return GetACP(); }
#else
// The code page of the locale's character set; 65001 when the locale names
// none that we know (the C locale included: text today is mostly UTF-8).
std::uint32_t LocaleCodePage() {
    setlocale(LC_CTYPE, "");
    const char* set = nl_langinfo(CODESET);
    struct Known {
        const char* name;
        std::uint32_t page;
    };
    static const Known kKnown[] = {
        {"UTF-8", 65001},       {"UTF8", 65001},    {"CP1252", 1252},    {"ISO-8859-1", 28591},
        {"ISO-8859-15", 28605}, {"SHIFT_JIS", 932}, {"SJIS", 932},       {"CP932", 932},
        {"EUC-KR", 949},        {"CP949", 949},     {"GBK", 936},        {"GB2312", 936},
        {"CP936", 936},         {"BIG5", 950},      {"BIG5-HKSCS", 950}, {"CP950", 950},
    };
    for (const Known& k : kKnown)
        if (set && !strcasecmp(set, k.name))
            return k.page;
    return 65001;
}
#endif

} // namespace

int main(int argc, char** argv) {
    const ovtool::Tool tool{"ov-natsort", kUsage};
    bool reverse = false, unique = false, demo = false, pageGiven = false;
    std::uint32_t page = 0;
    const char* output = nullptr;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (tool.IsInfo(argv[i]))
            return 0;
        if (arg == "-r" || arg == "--reverse") {
            reverse = true;
        } else if (arg == "-u" || arg == "--unique") {
            unique = true;
        } else if (arg == "--demo") {
            demo = true;
        } else if (arg == "-c" || arg == "--codepage") {
            page = static_cast<std::uint32_t>(tool.Number(argc, argv, i, 1, 65535));
            pageGiven = true;
        } else if (arg == "-o" || arg == "--output") {
            output = tool.Value(argc, argv, i);
        } else if (arg.size() > 1 && arg[0] == '-') {
            tool.Fail("unknown option '" + arg + "'");
        } else {
            inputs.push_back(arg);
        }
    }
    if (!pageGiven)
        page = LocaleCodePage();
    if (!OvSetThreadCodePage(page))
        tool.Fail("code page " + std::to_string(page) + " is not available here");

    std::vector<std::string> lines;
    if (demo)
        lines.assign(std::begin(kDemo), std::end(kDemo));
    else
        tool.ForEachLine(inputs, [&](std::string& line, const std::string&) {
            lines.push_back(std::move(line));
        });

    // Each line's label once, in 16 bits; text behind a zero byte does not count.
    std::vector<OvStringW> labels;
    labels.reserve(lines.size());
    for (const std::string& line : lines)
        labels.emplace_back(line.c_str());

    // Stable, so lines with equal labels keep their input order.
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = CompareLabelW(labels[a], labels[b]);
        return reverse ? c > 0 : c < 0;
    });

    // Lines with equal labels stand together; -u drops a line only when the
    // same bytes already stand in its group.
    std::vector<const std::string*> out;
    out.reserve(order.size());
    std::set<std::string> seen;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == 0 || CompareLabelW(labels[order[k - 1]], labels[order[k]]) != 0)
            seen.clear();
        const std::string& line = lines[order[k]];
        if (unique && !seen.insert(line).second)
            continue;
        out.push_back(&line);
    }

    std::ofstream file;
    std::ostream* to = &std::cout;
    if (output) {
        file.open(output, std::ios::binary | std::ios::trunc);
        if (!file)
            tool.Fail(std::string("cannot write '") + output + "'");
        to = &file;
    }
    for (const std::string* line : out)
        *to << *line << '\n';
    to->flush();
    if (!*to) {
        std::cerr << "ov-natsort: write error\n";
        return 1;
    }
    return 0;
}
