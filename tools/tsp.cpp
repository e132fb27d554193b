// ov-tsp - a short round trip through a list of cities, found by the
// genetic-algorithm framework.
//
// Each input line holds one city, "name x y" (the name may hold spaces; the
// last two fields are the coordinates). Each individual holds one gene per
// city: a random key. Visiting the cities in ascending order of their keys
// gives the tour, so the framework's position-wise crossover always yields a
// valid tour. A mutant reverses a stretch of its parent's tour. The shorter
// tour compares less, so the best tour stands at the front of the population.
//
//   ov-tsp cities.txt                    the best tour after 200 generations
//   ov-tsp --demo --generations 60 -v    16 built-in cities, every generation shown
//
// The population is an ordered list, and each child bred is filed into it in
// order, which walks the list: a generation costs time in proportion to the
// square of the population, so the population is limited to 2000.

#include "OvGA.h"
#include "OvTool.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: ov-tsp [--generations N] [--population N] [--seed N] [-v] [--demo | FILE...]\n"
    "Reads cities 'name x y', one per line, from the files (or standard input, also\n"
    "for '-'), evolves a short round trip through all of them and prints the best\n"
    "tour found and its length. '#' starts a comment.\n"
    "  --generations N  generations to evolve, 1 to 100000 (default 200)\n"
    "  --population N   individuals kept per generation, 2 to 2000 (default 40)\n"
    "  --seed N         seed of the random generator, 0 to 4294967295 (default 1)\n"
    "  -v, --verbose    print the best tour length of every generation\n"
    "      --demo       16 built-in cities instead of the input\n"
    "  -h, --help       show this text\n"
    "      --version    show the version\n"
    "At most 1000 cities, coordinates within +-1e9.\n";

constexpr std::size_t kCityLimit = 1000;
// Each child is filed into the ordered list of the population, which walks the
// list: a generation's time grows with the square of the population.
const char kPopulationWhy[] = "; a generation's time grows with the square of the population";
constexpr double kCoordinateLimit = 1e9;

struct City {
    std::string name;
    double x, y;
};

const City kDemo[] = {
    {"Aldmoor", 12, 84},  {"Brevik", 35, 91},  {"Calder", 61, 88},   {"Dunmere", 88, 79},
    {"Eastholm", 94, 52}, {"Farrow", 83, 21},  {"Glenhaven", 62, 8}, {"Harwick", 37, 14},
    {"Ivel", 9, 27},      {"Jarrow", 4, 55},   {"Kestrel", 28, 62},  {"Lindell", 49, 70},
    {"Marden", 71, 60},   {"Norbury", 66, 36}, {"Ormsby", 43, 38},   {"Penrith", 22, 40},
};

// The cities of this run; the individuals read them through this.
std::vector<City> g_cities;

double Uniform() { return std::rand() / (RAND_MAX + 1.0); }

/// The priority of one city in the tour.
class KeyGene : public GA_Gene {
public:
    explicit KeyGene(double key) : m_key(key) {}
    GA_Gene* Clone() const override { return new KeyGene(*this); }
    double m_key;
};

class Tour : public GA_Individual {
public:
    static Tour* Random() {
        Tour* tour = new Tour;
        for (std::size_t c = 0; c < g_cities.size(); ++c)
            tour->Append(new KeyGene(Uniform()));
        tour->Initialize();
        return tour;
    }

    GA_Individual* New() const override { return new Tour; }

    void Initialize() override {
        const std::vector<int> order = Order();
        m_length = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const City& a = g_cities[order[i]];
            const City& b = g_cities[order[(i + 1) % order.size()]];
            m_length += std::hypot(a.x - b.x, a.y - b.y);
        }
    }

    /// A copy with the stretch between two random tour positions reversed.
    GA_Individual* Mutation() const override {
        Tour* mutant = new Tour(*this);
        const std::vector<int> order = mutant->Order();
        const int n = static_cast<int>(order.size());
        int from = std::rand() % n;
        int to = std::rand() % n;
        if (from > to)
            std::swap(from, to);
        for (; from < to; ++from, --to)
            std::swap(mutant->Key(order[from]), mutant->Key(order[to]));
        mutant->Initialize();
        return mutant;
    }

    bool operator<(const GA_Individual& other) const override {
        return m_length < static_cast<const Tour&>(other).m_length;
    }
    bool operator>(const GA_Individual& other) const override {
        return m_length > static_cast<const Tour&>(other).m_length;
    }

    /// The cities in visiting order.
    std::vector<int> Order() const {
        std::vector<int> order(static_cast<std::size_t>(GetLength()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return KeyOf(a) < KeyOf(b); });
        return order;
    }

    double Length() const { return m_length; }

private:
    double KeyOf(int city) const { return static_cast<const KeyGene*>(GetAt(city))->m_key; }
    double& Key(int city) { return static_cast<KeyGene*>(GetAt(city))->m_key; }

    double m_length = 0;
};

class TourPopulation : public GA_Population {
public:
    std::int32_t Generation() const { return m_nGeneration; }
    const Tour& Best() const { return static_cast<const Tour&>(GetPData(0)); }
};

} // namespace

int main(int argc, char** argv) {
    const ovtool::Tool tool{"ov-tsp", kUsage};
    long long generations = 200, size = 40, seed = 1;
    bool verbose = false, demo = false;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (tool.IsInfo(argv[i]))
            return 0;
        if (arg == "--generations") {
            generations = tool.Number(argc, argv, i, 1, 100000);
        } else if (arg == "--population") {
            size = tool.Number(argc, argv, i, 2, 2000, kPopulationWhy);
        } else if (arg == "--seed") {
            seed = tool.Number(argc, argv, i, 0, UINT_MAX);
        } else if (arg == "-v" || arg == "--verbose") {
            verbose = true;
        } else if (arg == "--demo") {
            demo = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            tool.Fail("unknown option '" + arg + "'");
        } else {
            inputs.push_back(arg);
        }
    }
    if (demo && !inputs.empty())
        tool.Fail("--demo and input files exclude each other");

    if (demo) {
        g_cities.assign(std::begin(kDemo), std::end(kDemo));
    } else {
        std::set<std::string> names;
        tool.ForEachLine(inputs, [&](const std::string& line, const std::string& where) {
            const std::vector<std::string> fields = ovtool::Fields(line);
            if (fields.empty())
                return;
            City city;
            if (fields.size() < 3 ||
                !ovtool::ParseCoordinate(fields[fields.size() - 2], kCoordinateLimit, city.x) ||
                !ovtool::ParseCoordinate(fields.back(), kCoordinateLimit, city.y))
                tool.Fail(where + ": expected a city 'name x y' with numbers within +-1e9");
            for (std::size_t k = 0; k + 2 < fields.size(); ++k)
                city.name += (k ? " " : "") + fields[k];
            if (!names.insert(city.name).second)
                tool.Fail(where + ": the city '" + city.name + "' is listed twice");
            if (g_cities.size() >= kCityLimit)
                tool.Fail(where + ": more than " + std::to_string(kCityLimit) + " cities");
            g_cities.push_back(std::move(city));
        });
        if (g_cities.empty())
            tool.Fail("no cities in the input");
    }

    std::srand(static_cast<unsigned>(seed)); // the framework draws from std::rand
    TourPopulation population;
    population.SetMaxNum(static_cast<std::int32_t>(size));
    population.SetMutationRatio(20);
    for (long long i = 0; i < size; ++i)
        population.Append(Tour::Random());
    for (long long g = 0; g < generations; ++g) {
        if (verbose)
            std::printf("generation %3d  best tour %.2f\n", population.Generation(),
                        population.Best().Length());
        population.Evolve();
    }

    const std::vector<int> order = population.Best().Order();
    std::printf("%zu cities, %lld generations of %lld\n", g_cities.size(), generations, size);
    std::printf("best tour length %.2f:", population.Best().Length());
    for (int city : order)
        std::printf(" %s", g_cities[city].name.c_str());
    std::printf(" %s\n", g_cities[order.front()].name.c_str());
    return 0;
}
