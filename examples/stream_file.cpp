// SPDX-License-Identifier: MIT
// stream_file - a weather log written to a binary file and read back.
//
// The records go into an OvDynArrayStream in the library's byte format
// (little-endian on every CPU, no padding), the stream's bytes go to a file,
// and a second stream reads the file back. The typed reads have no error
// state: a read past the end leaves its variable as it was, so the reader
// checks the length before it trusts a record.
//
// Usage: stream_file [FILE]   (default: a file in the temporary folder)

#include "OvStream.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Reading {
    std::int32_t day;
    std::int16_t station;
    double celsius;
    bool rain;
};

// char, bool, int16, int32 and double are 1, 1, 2, 4 and 8 bytes.
constexpr std::int32_t kRecordBytes = 4 + 2 + 8 + 1;
constexpr std::int32_t kMagic = 0x474F4C57; // "WLOG" read as little-endian bytes

bool WriteFile(const char* path, const std::vector<Reading>& readings) {
    OvDynArrayStream out;
    out << kMagic << static_cast<std::int32_t>(readings.size());
    for (const Reading& r : readings)
        out << r.day << r.station << r.celsius << r.rain;

    // Read copies the bytes at the position without moving it.
    std::vector<char> bytes(static_cast<std::size_t>(out.GetLength()));
    out.MoveToFirst();
    out.Read(bytes.data(), out.GetLength());

    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool ReadFile(const char* path, std::vector<Reading>& readings) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    OvDynArrayStream in;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
        in.MoveOut(); // Write puts bytes at the position and never moves it
        in.Write(chunk, static_cast<std::int32_t>(n));
    }
    std::fclose(f);

    in.MoveToFirst();
    std::int32_t magic = 0, count = 0;
    in >> magic >> count;
    // A short or foreign file: check before reading what the header promises.
    if (magic != kMagic || count < 0 || in.GetLength() - in.GetCur() < count * kRecordBytes)
        return false;
    readings.resize(static_cast<std::size_t>(count));
    for (Reading& r : readings)
        in >> r.day >> r.station >> r.celsius >> r.rain;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string path =
        argc > 1 ? argv[1]
                 : (std::filesystem::temp_directory_path() / "ov-stream-file-example.bin").string();
    const std::vector<Reading> written = {
        {1, 7, 12.5, false}, {2, 7, 9.25, true}, {3, 12, -3.75, false}, {4, 12, 0.5, true}};

    if (!WriteFile(path.c_str(), written)) {
        std::fprintf(stderr, "stream_file: cannot write %s\n", path.c_str());
        return 1;
    }
    std::vector<Reading> read;
    if (!ReadFile(path.c_str(), read)) {
        std::fprintf(stderr, "stream_file: %s is not a weather log\n", path.c_str());
        return 1;
    }
    std::printf("%zu readings from %s (%d bytes each)\n", read.size(), path.c_str(), kRecordBytes);
    for (const Reading& r : read)
        std::printf("day %d  station %2d  %6.2f C  %s\n", r.day, r.station, r.celsius,
                    r.rain ? "rain" : "dry");
    std::remove(path.c_str());

    for (std::size_t i = 0; i < written.size(); ++i)
        if (read[i].day != written[i].day || read[i].station != written[i].station ||
            read[i].celsius != written[i].celsius || read[i].rain != written[i].rain)
            return 1;
    return 0;
}
