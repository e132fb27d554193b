// SPDX-License-Identifier: MIT
// ov-tsp - a short round trip through a list of cities, found by the
// genetic-algorithm framework as a memetic search.
//
// Each input line holds one city, "name x y" (the name may hold spaces; the
// last two fields are the coordinates). Each individual holds one gene per
// tour position, the city visited there, and improves itself: every tour
// that enters the population has been made a local optimum of 2-opt and
// Or-opt (TourSearch.h). Two parents cross by the order crossover (a run of
// one parent's tour, the other cities in the other parent's order); a mutant
// is its parent kicked by a double bridge and improved again. The shorter
// tour compares less, so the best tour stands at the front of the population.
//
//   ov-tsp cities.txt                    the best tour after 200 generations
//   ov-tsp --time-limit 5 cities.txt     ... or after 5 seconds
//   ov-tsp --demo --generations 60 -v    16 built-in cities, every generation shown
//
// The population is an ordered list into which each child bred is filed by a
// search of O(log n) steps; every individual holds a whole tour, so the memory
// of a population is its size times the cities (kPopulationLimit bounds it).

#include "OvGA.h"
#include "OvTool.h"
#include "TourSearch.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The most individuals a population may keep (--population).
constexpr long long kPopulationLimit = 100000;
constexpr std::size_t kCityLimit = 1000;
constexpr double kCoordinateLimit = 1e9;

const std::string kUsage =
    "usage: ov-tsp [--generations N] [--time-limit S] [--population N] [--seed N] [-v]\n"
    "              [--demo | FILE...]\n"
    "Reads cities 'name x y', one per line, from the files (or standard input, also\n"
    "for '-'), evolves a short round trip through all of them and prints the best\n"
    "tour found and its length. Every tour in the population is a local optimum of\n"
    "2-opt and Or-opt; runs longer than a second show their progress on standard\n"
    "error. '#' starts a comment.\n"
    "  --generations N  generations to evolve, 1 to 100000 (default 200)\n"
    "  --time-limit S   stop after S seconds, 1 to 86400 (default 8; 0 for none)\n"
    "  --population N   individuals kept per generation, 2 to " +
    std::to_string(kPopulationLimit) +
    " (default 40)\n"
    "  --seed N         seed of the random generator, 0 to 4294967295 (default 1);\n"
    "                   a run that ends by its generations is the same every time\n"
    "  -v, --verbose    print the best tour length of every generation\n"
    "      --demo       16 built-in cities instead of the input\n"
    "  -h, --help       show this text\n"
    "      --version    show the version\n"
    "At most " +
    std::to_string(kCityLimit) + " cities, coordinates within +-1e9.\n";

// Each child is filed into the ordered list of the population, which walks the
// list: a generation's time grows with the square of the population.
const char kPopulationWhy[] = "; every individual holds a whole tour";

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
std::unique_ptr<ovtour::Cities> g_map;

int Draw() { return std::rand(); }

/// The city visited at one position of the tour.
class CityGene : public GA_Gene {
public:
    explicit CityGene(int city) : m_city(city) {}
    GA_Gene* Clone() const override { return new CityGene(*this); }
    int m_city;
};

class Tour : public GA_Individual {
public:
    /// A new individual for order, which it improves first.
    static Tour* Make(std::vector<int> order) {
        ovtour::Improve(*g_map, order);
        Tour* tour = new Tour;
        for (int city : order)
            tour->Append(new CityGene(city));
        tour->Initialize();
        return tour;
    }

    /// A random tour, improved.
    static Tour* Random() {
        std::vector<int> order(static_cast<std::size_t>(g_map->Size()));
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::size_t j = static_cast<std::size_t>(Draw()) % (i + 1);
            order[i] = order[j];
            order[j] = static_cast<int>(i);
        }
        return Make(order);
    }

    GA_Individual* New() const override { return new Tour; }

    void Initialize() override { m_length = g_map->Length(Order()); }

    /// A double-bridge kick of this tour, improved.
    GA_Individual* Mutation() const override { return Make(ovtour::DoubleBridge(Order(), Draw)); }

    /// Two children by order crossover, the run between two random positions
    /// kept from one parent each, improved; a child as long as a parent is
    /// most likely that parent again and is dropped.
    std::int32_t Multiply(const GA_Individual& other, GA_Population& population) const override {
        const Tour& mate = static_cast<const Tour&>(other);
        const std::vector<int> a = Order(), b = mate.Order();
        const int n = static_cast<int>(a.size());
        if (n < 4 || b.size() != a.size())
            return 0;
        const int i = Draw() % n, j = Draw() % n;
        std::int32_t born = 0;
        for (Tour* child :
             {Make(ovtour::OrderCrossover(a, b, i, j)), Make(ovtour::OrderCrossover(b, a, i, j))}) {
            if (child->SameLength(*this) || child->SameLength(mate)) {
                delete child;
                continue;
            }
            population.Append(child);
            ++born;
        }
        return born;
    }

    bool operator<(const GA_Individual& other) const override {
        return m_length < static_cast<const Tour&>(other).m_length;
    }
    bool operator>(const GA_Individual& other) const override {
        return m_length > static_cast<const Tour&>(other).m_length;
    }

    /// The cities in visiting order.
    std::vector<int> Order() const {
        std::vector<int> order;
        order.reserve(static_cast<std::size_t>(GetLength()));
        for (std::int32_t i = 0; i < GetLength(); ++i)
            order.push_back(static_cast<const CityGene*>(GetAt(i))->m_city);
        return order;
    }

    double Length() const { return m_length; }

private:
    bool SameLength(const Tour& other) const {
        return std::fabs(m_length - other.m_length) <= 1e-9 * m_length;
    }

    double m_length = 0;
};

using Clock = std::chrono::steady_clock;

class TourPopulation : public GA_Population {
public:
    explicit TourPopulation(Clock::time_point deadline) : m_deadline(deadline) {}

    std::int32_t Generation() const { return m_nGeneration; }
    const Tour& Best() const { return static_cast<const Tour&>(GetPData(0)); }
    bool IsOver() const { return Clock::now() >= m_deadline; }
    /// Breeding and mutation stop at the time limit.
    bool IsContinue() override { return !IsOver(); }

private:
    Clock::time_point m_deadline;
};

} // namespace

int main(int argc, char** argv) {
    const ovtool::Tool tool{"ov-tsp", kUsage.c_str()};
    long long generations = 200, size = 40, seed = 1, seconds = 8;
    bool verbose = false, demo = false;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (tool.IsInfo(argv[i]))
            return 0;
        if (arg == "--generations") {
            generations = tool.Number(argc, argv, i, 1, 100000);
        } else if (arg == "--time-limit") {
            seconds = tool.Number(argc, argv, i, 0, 86400);
        } else if (arg == "--population") {
            size = tool.Number(argc, argv, i, 2, kPopulationLimit, kPopulationWhy);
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

    std::vector<City> cities;
    if (demo) {
        cities.assign(std::begin(kDemo), std::end(kDemo));
    } else {
        std::set<std::string> names;
        tool.ForEachLine(inputs, [&](const std::string& line, const std::string& where) {
            City city;
            const std::vector<std::string> fields = ovtool::Fields(line, 2, &city.name);
            if (fields.empty())
                return;
            if (city.name.empty() ||
                !ovtool::ParseCoordinate(fields[0], kCoordinateLimit, city.x) ||
                !ovtool::ParseCoordinate(fields[1], kCoordinateLimit, city.y))
                tool.Fail(where + ": expected a city 'name x y' with numbers within +-1e9");
            if (!names.insert(city.name).second)
                tool.Fail(where + ": the city '" + city.name + "' is listed twice");
            if (cities.size() >= kCityLimit)
                tool.Fail(where + ": more than " + std::to_string(kCityLimit) + " cities");
            cities.push_back(std::move(city));
        });
        if (cities.empty())
            tool.Fail("no cities in the input");
    }
    std::vector<double> xs, ys;
    for (const City& c : cities) {
        xs.push_back(c.x);
        ys.push_back(c.y);
    }
    g_map = std::make_unique<ovtour::Cities>(xs, ys);

    const Clock::time_point begin = Clock::now();
    const Clock::time_point deadline =
        seconds > 0 ? begin + std::chrono::seconds(seconds) : Clock::time_point::max();
    std::srand(static_cast<unsigned>(seed)); // the framework draws from std::rand
    TourPopulation population(deadline);
    population.SetMaxNum(static_cast<std::int32_t>(size));
    population.SetMutationRatio(20);
    for (long long i = 0; i < size && (i == 0 || !population.IsOver()); ++i)
        population.Append(Tour::Random());
    Clock::time_point shown = begin;
    auto progress = [&] {
        const Clock::time_point now = Clock::now();
        if (now - begin >= std::chrono::seconds(1) && now - shown >= std::chrono::seconds(1)) {
            std::fprintf(stderr, "ov-tsp: generation %d, best tour %.2f, %.1f s\n",
                         population.Generation(), population.Best().Length(),
                         std::chrono::duration<double>(now - begin).count());
            shown = now;
        }
    };
    long long done = 0;
    for (; done < generations && !population.IsOver(); ++done) {
        if (verbose)
            std::printf("generation %3d  best tour %.2f\n", population.Generation(),
                        population.Best().Length());
        population.Evolve();
        progress();
    }

    // From the first city listed, towards the lower-listed of its two
    // neighbours, so that equal tours print alike.
    std::vector<int> order = population.Best().Order();
    std::rotate(order.begin(), std::find(order.begin(), order.end(), 0), order.end());
    if (order.size() > 2 && order[1] > order.back())
        std::reverse(order.begin() + 1, order.end());
    std::printf("%zu cities, %lld generations of %lld%s\n", cities.size(), done, size,
                done < generations ? " (time limit reached)" : "");
    std::printf("best tour length %.2f:", population.Best().Length());
    for (int city : order)
        std::printf(" %s", cities[city].name.c_str());
    std::printf(" %s\n", cities[order.front()].name.c_str());
    return 0;
}
