// SPDX-License-Identifier: MIT
// event_bus - a small greenhouse controller whose modules never see each
// other: they talk through the process-wide event bus by event name only.
//
//   sensors   posts a "temperature" event per reading (built-in data)
//   climate   turns readings into "too-hot" / "too-cold" alerts and posts
//             "open-vent" / "start-heater" commands while the readings are
//             being processed
//   actuators carries out the commands
//   stats     keeps the range of the readings and prints it on "report"
//   journal   logs every event it sees (filter 0 receives everything)
//
// Usage: event_bus [--high C] [--low C] [--quiet] [-h|--help]

#include "OvEvent.h"
#include "OvText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The type bits the modules agree on.
constexpr std::uint32_t kReading = 0x01;
constexpr std::uint32_t kAlert = 0x02;
constexpr std::uint32_t kCommand = 0x04;

bool Is(const char16_t* name, std::u16string_view expected) { return expected == name; }

// Event names arrive as 16-bit text; print them through the 8-bit string.
void Print(const char* module, const char16_t* name, const char* detail) {
    std::printf("%-10s %-14s %s\n", module, static_cast<const char*>(OvStringA(name)), detail);
}

class Climate : public OvEventReactor {
public:
    Climate(int low, int high) : OvEventReactor(kReading), m_low(low), m_high(high) {}

    void OnEvent(const char16_t* name, void* data) override {
        if (!Is(name, u"temperature"))
            return;
        const int celsius = *static_cast<const int*>(data);
        if (celsius > m_high) {
            OvSendEvent(u"too-hot", data, kAlert); // everyone hears the alert at once
            OvPostEvent(u"open-vent", nullptr, kCommand);
            ++commands;
        } else if (celsius < m_low) {
            OvSendEvent(u"too-cold", data, kAlert);
            OvPostEvent(u"start-heater", nullptr, kCommand);
            ++commands;
        }
    }

    int commands = 0; ///< posted

private:
    int m_low, m_high;
};

class Actuators : public OvEventReactor {
public:
    Actuators() : OvEventReactor(kCommand) {}

    void OnEvent(const char16_t* name, void*) override {
        if (Is(name, u"open-vent")) {
            ++commands;
            Print("actuators", name, "vent opened");
        } else if (Is(name, u"start-heater")) {
            ++commands;
            Print("actuators", name, "heater started");
        }
    }

    int commands = 0; ///< carried out
};

class Stats : public OvEventReactor {
public:
    Stats() : OvEventReactor(kReading | kAlert) {}

    void OnEvent(const char16_t* name, void* data) override {
        if (Is(name, u"temperature")) {
            const int celsius = *static_cast<const int*>(data);
            if (m_count == 0 || celsius < m_min)
                m_min = celsius;
            if (m_count == 0 || celsius > m_max)
                m_max = celsius;
            ++m_count;
        } else if (Is(name, u"too-hot") || Is(name, u"too-cold")) {
            ++m_alerts;
        } else if (Is(name, u"report")) {
            char line[96];
            std::snprintf(line, sizeof line, "%d readings, %d..%d C, %d alerts", m_count, m_min,
                          m_max, m_alerts);
            Print("stats", name, line);
        }
    }

private:
    int m_count = 0, m_min = 0, m_max = 0, m_alerts = 0;
};

class Journal : public OvEventReactor {
public:
    void OnEvent(const char16_t* name, void* data) override {
        char detail[32] = "";
        if (Is(name, u"temperature"))
            std::snprintf(detail, sizeof detail, "%d C", *static_cast<const int*>(data));
        Print("journal", name, detail);
    }
};

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: event_bus [--high C] [--low C] [--quiet] [--help]\n"
                 "  --high C   readings above C raise too-hot and open the vent (default 28)\n"
                 "  --low C    readings below C raise too-cold and start the heater (default 18)\n"
                 "  --quiet    do not register the journal\n");
}

bool ParseCelsius(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < -100 || value > 100)
        return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int low = 18, high = 28;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            Usage(stdout);
            return 0;
        }
        if (std::strcmp(arg, "--quiet") == 0) {
            quiet = true;
        } else if (std::strcmp(arg, "--high") == 0 || std::strcmp(arg, "--low") == 0) {
            int& target = arg[2] == 'h' ? high : low;
            if (i + 1 >= argc || !ParseCelsius(argv[i + 1], target)) {
                std::fprintf(stderr,
                             "event_bus: %s needs a whole number of degrees from -100 to 100\n",
                             arg);
                return 2;
            }
            ++i;
        } else {
            std::fprintf(stderr, "event_bus: unknown argument '%s'\n", arg);
            Usage(stderr);
            return 2;
        }
    }
    if (low > high) {
        std::fprintf(stderr, "event_bus: --low %d is above --high %d\n", low, high);
        return 2;
    }

    Climate climate(low, high);
    Actuators actuators;
    Stats stats;
    Journal journal;
    // Registration order is delivery order: the journal logs each reading
    // before the climate module reacts to it.
    if (!quiet)
        OvRegisterReactor(&journal);
    OvRegisterReactor(&stats);
    OvRegisterReactor(&climate);
    OvRegisterReactor(&actuators);

    // The sensors module: one posted event per reading. The readings outlive
    // the processing, since the events carry pointers to them.
    static const int readings[] = {21, 24, 27, 30, 32, 26, 22, 17, 15, 19};
    for (const int& celsius : readings)
        OvPostEvent(u"temperature", const_cast<int*>(&celsius), kReading);
    OvProcessPostEvents(); // also delivers the commands posted on the way

    OvSendEvent(u"report", nullptr, 0); // type 0 reaches every module

    OvUnRegisterReactor(&actuators);
    OvUnRegisterReactor(&climate);
    OvUnRegisterReactor(&stats);
    OvUnRegisterReactor(&journal); // not registered with --quiet: changes nothing
    if (actuators.commands != climate.commands) {
        std::fprintf(stderr, "event_bus: %d commands posted but %d carried out\n", climate.commands,
                     actuators.commands);
        return 1;
    }
    return 0;
}
