// ga_tsp - a shortest round trip through 16 fixed cities, found by the
// genetic-algorithm framework.
//
// Each individual holds one gene per city: a random key. Visiting the cities
// in ascending order of their keys gives the tour, so the framework's
// position-wise crossover always yields a valid tour. A mutant reverses a
// stretch of its parent's tour. The shorter tour compares less, so the best
// tour stands at the front of the population.
//
//   ga_tsp [--generations N] [--population N] [--seed N]

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "OvGA.h"

namespace {

// Runs the evolution from the command line: main reads the options, seeds the generator, fills a
// population with random tours and then evolves it step by step, printing the front tour's length
// each time. A tour stores only keys; its visiting order is worked out from them on demand, while
// its length is cached and drives the comparisons. The generator must be seeded before the first
// tour is made, and a tour's length must be recomputed after its keys change.
struct City {
    const char* name;
    double x, y;
};

constexpr City kCities[] = {
    {"Aldmoor", 12, 84},  {"Brevik", 35, 91},  {"Calder", 61, 88},   {"Dunmere", 88, 79},
    {"Eastholm", 94, 52}, {"Farrow", 83, 21},  {"Glenhaven", 62, 8}, {"Harwick", 37, 14},
    {"Ivel", 9, 27},      {"Jarrow", 4, 55},   {"Kestrel", 28, 62},  {"Lindell", 49, 70},
    {"Marden", 71, 60},   {"Norbury", 66, 36}, {"Ormsby", 43, 38},   {"Penrith", 22, 40},
};
constexpr int kCityCount = static_cast<int>(sizeof(kCities) / sizeof(kCities[0]));

// Yields a value from 0 up to but not including 1. Adding 1.0 makes the sum a double, so it cannot
// overflow when RAND_MAX is the largest int.
double Uniform() { return std::rand() / (RAND_MAX + 1.0); }

/// The priority of one city in the tour.
class KeyGene : public GA_Gene {
public:
    explicit KeyGene(double key) : m_key(key) {}
    GA_Gene* Clone() const override { return new KeyGene(*this); }
    double m_key;
};

// The gene at index c is the key of city c, so genes are never reordered; only their key values
// change. m_length matches the keys only once Initialize has run.
class Tour : public GA_Individual {
public:
    static Tour* Random() {
        Tour* tour = new Tour;
        for (int c = 0; c < kCityCount; ++c)
            tour->Append(new KeyGene(Uniform()));
        // Comes after the loop because the length needs a key for all kCityCount cities.
        tour->Initialize();
        return tour;
    }

    // The new tour has no genes yet and a length of 0; it needs its genes before Initialize can be
    // called on it.
    GA_Individual* New() const override { return new Tour; }

    void Initialize() override {
        const std::vector<int> order = Order();
        m_length = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const City& a = kCities[order[i]];
            // The remainder closes the round trip: with 16 cities, i = 15 gives 16 % 16 = 0, so
            // the last leg leads back to the first city.
            const City& b = kCities[order[(i + 1) % order.size()]];
            m_length += std::hypot(a.x - b.x, a.y - b.y);
        }
    }

    /// A copy with the stretch between two random tour positions reversed.
    GA_Individual* Mutation() const override {
        Tour* mutant = new Tour(*this);
        // The order is taken once, before any swap, so the positions below keep referring to the
        // parent's tour while the keys change.
        const std::vector<int> order = mutant->Order();
        int from = std::rand() % kCityCount;
        int to = std::rand() % kCityCount;
        if (from > to)
            std::swap(from, to);
        // Swapping two cities' keys swaps their places in the tour. With from 2 and to 5,
        // positions 2 and 5 trade keys, then 3 and 4, and the loop stops. Equal positions swap
        // nothing and leave the tour as it was.
        for (; from < to; ++from, --to)
            std::swap(mutant->Key(order[from]), mutant->Key(order[to]));
        // The copied length is still the parent's, so it is computed again from the swapped keys.
        mutant->Initialize();
        return mutant;
    }

    // The cast is unchecked: both individuals must be tours, and both must have an up-to-date
    // length.
    bool operator<(const GA_Individual& other) const override {
        return m_length < static_cast<const Tour&>(other).m_length;
    }
    bool operator>(const GA_Individual& other) const override {
        return m_length > static_cast<const Tour&>(other).m_length;
    }

    /// The cities in visiting order.
    std::vector<int> Order() const {
        std::vector<int> order(kCityCount);
        std::iota(order.begin(), order.end(), 0);
        // Keys 0.7, 0.2 and 0.5 for cities 0, 1 and 2 give the order 1, 2, 0. Cities with equal
        // keys stay in index order, so the same keys give the same tour.
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return KeyOf(a) < KeyOf(b); });
        return order;
    }

    double Length() const { return m_length; }

private:
    double KeyOf(int city) const { return static_cast<const KeyGene*>(GetAt(city))->m_key; }
    // Writing through this reference leaves m_length stale until Initialize runs.
    double& Key(int city) { return static_cast<KeyGene*>(GetAt(city))->m_key; }

    double m_length = 0;
};

class TourPopulation : public GA_Population {
public:
    std::int32_t Generation() const { return m_nGeneration; }
    // Needs at least one individual in the population. The front can change with each generation,
    // so main asks for it again after every Evolve.
    const Tour& Best() const { return static_cast<const Tour&>(GetPData(0)); }
};

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: ga_tsp [--generations N] [--population N] [--seed N]\n"
                 "Evolves a shortest round trip through %d built-in cities and prints the\n"
                 "best tour length of every generation.\n"
                 "  --generations N  generations to evolve, 1 to 100000 (default 60)\n"
                 "  --population N   individuals kept per generation, 2 to 10000 (default 40)\n"
                 "  --seed N         seed of the random generator, 0 to %u (default 1)\n"
                 "  --help           show this text\n",
                 kCityCount, UINT_MAX);
}

/// Parses a whole decimal number within [low, high].
bool ParseNumber(const char* text, long long low, long long high, long long& value) {
    // An empty text would otherwise pass as 0, since strtoll then stops at once on the terminating
    // zero.
    if (!*text)
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // reject a good number.
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high)
        return false;
    // Written only on success, so a rejected text leaves the caller's value unchanged.
    value = parsed;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    long long generations = 60;
    long long size = 40;
    long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        }
        struct Option {
            const char* name;
            long long low, high;
            long long* value;
        };
        // Each row ties an option's name and inclusive range to the local variable it overwrites;
        // a new numeric option needs a row here and a line in the usage text.
        const Option options[] = {{"--generations", 1, 100000, &generations},
                                  {"--population", 2, 10000, &size},
                                  {"--seed", 0, UINT_MAX, &seed}};
        const Option* option = nullptr;
        for (const Option& o : options)
            if (std::strcmp(arg, o.name) == 0)
                option = &o;
        if (!option) {
            std::fprintf(stderr, "ga_tsp: unknown argument '%s'\n", arg);
            PrintUsage(stderr);
            return 2;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "ga_tsp: %s needs a number\n", arg);
            return 2;
        }
        // Advancing i here consumes the number, so the loop does not take it for an option, and
        // the message below can quote it as argv[i].
        if (!ParseNumber(argv[++i], option->low, option->high, *option->value)) {
            std::fprintf(stderr, "ga_tsp: %s takes a whole number from %lld to %lld, not '%s'\n",
                         arg, option->low, option->high, argv[i]);
            return 2;
        }
    }

    // Must come before the first Tour::Random, which already draws its keys from this generator.
    std::srand(static_cast<unsigned>(seed)); // the framework draws from std::rand
    TourPopulation population;
    population.SetMaxNum(static_cast<std::int32_t>(size));
    population.SetMutationRatio(20);
    for (long long i = 0; i < size; ++i)
        population.Append(Tour::Random());
    // Reports the random starting population, so the output has one line more than the number of
    // generations evolved.
    std::printf("generation %3d  best tour %8.2f\n", population.Generation(),
                population.Best().Length());

    for (long long g = 0; g < generations; ++g) {
        population.Evolve();
        std::printf("generation %3d  best tour %8.2f\n", population.Generation(),
                    population.Best().Length());
    }

    std::printf("best round trip:");
    // Order returns a temporary vector, which the range-based for keeps alive until the loop ends.
    for (int city : population.Best().Order())
        std::printf(" %s", kCities[city].name);
    // Names the starting city once more to show the trip closing.
    std::printf(" %s\n", kCities[population.Best().Order().front()].name);
    return 0;
}
