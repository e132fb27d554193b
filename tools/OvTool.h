// SPDX-License-Identifier: MIT
// OvTool.h - what the command-line tools share: the standard options, one
// way to refuse bad arguments, number parsing and reading the input.
//
// Every tool answers -h/--help and --version on standard output with exit
// status 0, and refuses a bad argument with one line on standard error and
// exit status 2:
//
//   ovtool::Tool tool{"ov-faces", kUsage};
//   for (int i = 1; i < argc; ++i)
//       if (tool.IsInfo(argv[i])) return 0;
//       else if (...) ...
//       else tool.Fail("unknown option '" + std::string(argv[i]) + "'");
//
// Inputs are named files, "-" for standard input, or standard input when no
// file is named; a file that cannot be read is a bad argument too.

#ifndef ORVANBASE_TOOLS_OVTOOL_H
#define ORVANBASE_TOOLS_OVTOOL_H

#include "OvVersion.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace ovtool {

#ifdef _WIN32
// Standard input and output carry the bytes as they are, '\r' included, as
// on every other system.
inline const bool kBinaryStdio = [] {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    return true;
}();
#endif

struct Tool {
    const char* name;
    const char* usage; ///< the --help text, from the "usage:" line on

    /// Prints the answer to -h/--help or --version and returns true; false for
    /// any other argument.
    bool IsInfo(const char* arg) const {
        if (!std::strcmp(arg, "-h") || !std::strcmp(arg, "--help")) {
            std::cout << usage;
            return true;
        }
        if (!std::strcmp(arg, "--version")) {
            std::cout << name << " (OrvanBase) " << OvVersion() << '\n';
            return true;
        }
        return false;
    }

    /// One line on standard error, then exit status 2.
    [[noreturn]] void Fail(const std::string& message) const {
        std::cerr << name << ": " << message << " (" << name << " --help shows the usage)\n";
        std::exit(2);
    }

    /// The value behind option argv[i], which it steps over; Fail without one.
    const char* Value(int argc, char** argv, int& i) const {
        if (i + 1 >= argc)
            Fail(std::string(argv[i]) + " needs a value");
        return argv[++i];
    }

    /// The whole decimal number within [low, high] behind option argv[i], which it
    /// steps over; Fail otherwise, with why (if given) behind the limits.
    long long Number(int argc, char** argv, int& i, long long low, long long high,
                     const char* why = nullptr) const {
        const std::string option = argv[i];
        const char* text = Value(argc, argv, i);
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(text, &end, 10);
        if (!*text || errno != 0 || *end != '\0' || value < low || value > high)
            Fail(option + " takes a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not '" + text + "'" + (why ? why : ""));
        return value;
    }

    /// Calls take(line, where) for every line of every input, in order, with
    /// where = "file:line" for messages. The line is given without its '\n'.
    template <class Take>
    void ForEachLine(const std::vector<std::string>& inputs, Take take) const {
        const std::vector<std::string> all =
            inputs.empty() ? std::vector<std::string>{"-"} : inputs;
        for (const std::string& path : all) {
            std::ifstream file;
            std::istream* in = &std::cin;
            if (path != "-") {
                file.open(path, std::ios::binary);
                if (!file)
                    Fail("cannot read '" + path + "': " + std::strerror(errno));
                in = &file;
            }
            const std::string shown = path == "-" ? "<stdin>" : path;
            long long number = 0;
            for (std::string line; std::getline(*in, line);)
                take(line, shown + ":" + std::to_string(++number));
            if (in->bad())
                Fail("read error on '" + shown + "'");
        }
    }
};

/// The whitespace-separated fields of a line; nothing from a '#' on. With
/// `most` given, only the last `most` fields are kept; those before them are
/// joined by single spaces into *head (when given), so that a line of many
/// fields costs no more than its own length.
inline std::vector<std::string> Fields(const std::string& line, std::size_t most = SIZE_MAX,
                                       std::string* head = nullptr) {
    std::vector<std::string> fields;
    std::string field;
    const auto keep = [&] {
        if (field.empty())
            return;
        if (most == 0 || fields.size() == most) {
            std::string& first = most == 0 ? field : fields.front();
            if (head)
                *head += (head->empty() ? "" : " ") + first;
            if (most == 0) {
                field.clear();
                return;
            }
            fields.erase(fields.begin());
        }
        fields.push_back(std::move(field));
        field.clear();
    };
    for (char c : line) {
        if (c == '#')
            break;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f')
            keep();
        else
            field += c;
    }
    keep();
    return fields;
}

/// A finite decimal number that fills the whole text (a zero byte in it
/// included), within +-limit.
inline bool ParseCoordinate(const std::string& text, double limit, double& value) {
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() ||
        !(parsed >= -limit && parsed <= limit))
        return false;
    value = parsed;
    return true;
}

} // namespace ovtool

#endif // ORVANBASE_TOOLS_OVTOOL_H
