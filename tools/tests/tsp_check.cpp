// SPDX-License-Identifier: MIT
// tsp_check - checks the tours of ov-tsp against tours computed here.
//
//   tsp_check OV-TSP exact           18 random maps of 10 to 15 cities: the tour
//                                    must be optimal (Held-Karp) on 17 at least
//   tsp_check OV-TSP reference N     a random map of N cities: the tour must be
//                                    within 5 % of a 2-opt + Or-opt local search
//                                    from the nearest-neighbour tour
//
// Every tour printed must visit each city once and have the length printed.
// Each map is written to a file that ov-tsp reads with its default settings.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Cities are known by their index into x and y, which have equal length. A tour is a list of these
// indices without the return to the start.
struct Map {
    std::vector<double> x, y;
    int Size() const { return static_cast<int>(x.size()); }
    double D(int a, int b) const { return std::hypot(x[a] - x[b], y[a] - y[b]); }
    // The modulo adds the leg from the last city back to the first: three cities give D(t0,t1) +
    // D(t1,t2) + D(t2,t0). An empty tour or a single city gives 0.
    double Length(const std::vector<int>& t) const {
        double length = 0;
        for (std::size_t i = 0; i < t.size(); ++i)
            length += D(t[i], t[(i + 1) % t.size()]);
        return length;
    }
};

Map RandomMap(int n, unsigned seed) {
    std::mt19937 gen(seed);
    // The standard fixes the numbers of mt19937 but not how the distribution maps them, so a seed
    // gives the same map again only with the same library.
    std::uniform_real_distribution<double> coordinate(0, 1000);
    Map map;
    for (int i = 0; i < n; ++i) {
        map.x.push_back(coordinate(gen));
        map.y.push_back(coordinate(gen));
    }
    return map;
}

// The shortest round trip, by dynamic programming over subsets.
double HeldKarp(const Map& map) {
    // City n-1 is the fixed start, since a round trip may begin anywhere; only the other n-1
    // cities need a bit in S. Needs n of at least 2, or no tour is found and the result stays
    // infinite.
    const int n = map.Size();
    const double inf = std::numeric_limits<double>::infinity();
    const std::size_t sets = std::size_t{1} << (n - 1);
    // best[S][j]: from city n-1 through the cities of S, ending at j in S.
    std::vector<double> best(sets * static_cast<std::size_t>(n - 1), inf);
    // Sets of one city: the leg straight from the start. The row of S begins at S * (n-1), so with
    // n = 10 the set {2} (S = 4) ending at 2 is entry 38.
    for (int j = 0; j < n - 1; ++j)
        best[(std::size_t{1} << j) * (n - 1) + j] = map.D(n - 1, j);
    // Adding a city makes the set's number larger (binary 0101 with city 1 becomes 0111), so in
    // ascending order each entry is final before it is read.
    for (std::size_t s = 1; s < sets; ++s)
        for (int j = 0; j < n - 1; ++j) {
            const double here = best[s * (n - 1) + j];
            if (!(s >> j & 1) || here == inf)
                continue;
            for (int k = 0; k < n - 1; ++k)
                if (!(s >> k & 1)) {
                    double& there = best[(s | std::size_t{1} << k) * (n - 1) + k];
                    there = std::min(there, here + map.D(j, k));
                }
        }
    // The full set has every bit below n-1; the leg back to the start closes each candidate.
    double shortest = inf;
    for (int j = 0; j < n - 1; ++j)
        shortest = std::min(shortest, best[(sets - 1) * (n - 1) + j] + map.D(j, n - 1));
    return shortest;
}

// Nearest neighbour, then first-improvement 2-opt and Or-opt over all pairs
// until neither improves.
double Reference(const Map& map) {
    const int n = map.Size();
    std::vector<int> t{0};
    std::vector<char> used(n, 0);
    used[0] = 1;
    while (static_cast<int>(t.size()) < n) {
        int nearest = -1;
        // The strict comparison gives a tie to the lowest index, so the starting tour is the same
        // for the same map.
        for (int c = 0; c < n; ++c)
            if (!used[c] && (nearest < 0 || map.D(t.back(), c) < map.D(t.back(), nearest)))
                nearest = c;
        used[nearest] = 1;
        t.push_back(nearest);
    }
    // One pass tries both kinds of move. A change by either calls for another pass, since it can
    // open improvements at positions already tried.
    for (bool better = true; better;) {
        better = false;
        for (int i = 0; i < n - 1; ++i)
            for (int j = i + 2; j < n; ++j) {
                const int a = t[i], b = t[i + 1], c = t[j], d = t[(j + 1) % n];
                // With i = 0 and j = n-1 the two legs share city a, so there is nothing to
                // exchange.
                if (d == a)
                    continue;
                // Legs a-b and c-d become a-c and b-d, which reversing the stretch from b to c
                // achieves. The margin of 1e-9 keeps rounding from passing as a gain, which could
                // repeat the loop forever.
                if (map.D(a, c) + map.D(b, d) < map.D(a, b) + map.D(c, d) - 1e-9) {
                    std::reverse(t.begin() + i + 1, t.begin() + j + 1);
                    better = true;
                }
            }
        for (int len = 1; len <= 3; ++len)
            for (int i = 0; i + len <= n; ++i) {
                const int p = t[(i + n - 1) % n], s1 = t[i], sl = t[i + len - 1],
                          q = t[(i + len) % n];
                // True when the run is the whole tour, which leaves no place to move it to.
                if (p == sl || q == s1)
                    continue;
                // What taking the run out saves: its two outer legs go and p-q closes the gap.
                // Reinsertion must cost less than this.
                const double removed = map.D(p, s1) + map.D(sl, q) - map.D(p, q);
                std::vector<int> rest(t.begin(), t.begin() + i);
                rest.insert(rest.end(), t.begin() + i + len, t.end());
                const std::vector<int> run(t.begin() + i, t.begin() + i + len);
                const int m = static_cast<int>(rest.size());
                for (int k = 0; k < m; ++k) {
                    const int x = rest[k], y = rest[(k + 1) % m];
                    const double forward = map.D(x, s1) + map.D(sl, y) - map.D(x, y);
                    const double backward = map.D(x, sl) + map.D(s1, y) - map.D(x, y);
                    if (std::min(forward, backward) < removed - 1e-9) {
                        std::vector<int> r = run;
                        if (backward < forward)
                            std::reverse(r.begin(), r.end());
                        // For k = m-1 the run goes to the end, between the last city and the
                        // first.
                        rest.insert(rest.begin() + k + 1, r.begin(), r.end());
                        t = rest;
                        better = true;
                        // rest now holds the whole tour again and m is out of date, so the search
                        // goes on with the next run.
                        break;
                    }
                }
            }
    }
    return map.Length(t);
}

// Runs ov-tsp on the map; its tour's length, checked against the tour.
double Run(const std::string& tool, const Map& map, const std::string& file) {
    // Any failure in here ends the whole program with status 1, so callers only ever get a
    // verified length.
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        std::perror(file.c_str());
        std::exit(1);
    }
    // 17 significant digits bring each double back exactly, so both programs measure the same map.
    // The number in the name is the city's index.
    for (int i = 0; i < map.Size(); ++i)
        std::fprintf(out, "c%d %.17g %.17g\n", i, map.x[i], map.y[i]);
    // Closing writes out the buffer; it must come before the tool starts reading the file.
    std::fclose(out);
    const std::string command = "\"" + tool + "\" \"" + file + "\" 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    if (!pipe || pclose(pipe) != 0) {
        std::fprintf(stderr, "ov-tsp failed on %s\n", file.c_str());
        std::exit(1);
    }
    const std::size_t at = text.find("best tour length ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "no tour in: %s\n", text.c_str());
        std::exit(1);
    }
    // 17 is the length of the text searched for. What follows looks like "2871.34: c0 c4 ... c0".
    std::istringstream in(text.substr(at + 17));
    double printed = 0;
    char colon = 0;
    in >> printed >> colon;
    std::vector<int> tour;
    std::vector<char> seen(map.Size(), 0);
    for (std::string name; in >> name;) {
        const int c = std::atoi(name.c_str() + 1);
        // The tool repeats the first city at the end. This test must precede the one for repeated
        // visits, which would reject that city.
        if (tour.size() == static_cast<std::size_t>(map.Size()) && c == tour.front())
            break;
        if (name[0] != 'c' || c < 0 || c >= map.Size() || seen[c]) {
            std::fprintf(stderr, "the tour visits '%s' wrongly\n", name.c_str());
            std::exit(1);
        }
        seen[c] = 1;
        tour.push_back(c);
    }
    const double length = map.Length(tour);
    // A tour that stops early has the wrong size. The length is printed to two decimals, so it may
    // differ by 0.005 from rounding alone.
    if (tour.size() != static_cast<std::size_t>(map.Size()) || std::fabs(length - printed) > 0.01) {
        std::fprintf(stderr, "the tour of %zu cities is %.2f long, printed as %.2f\n", tour.size(),
                     length, printed);
        std::exit(1);
    }
    return length;
}

} // namespace

// Exit status: 0 when the tours are good enough, 1 when they are not or a run fails, 2 for wrong
// usage.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tsp_check OV-TSP exact | reference N\n");
        return 2;
    }
    const std::string tool = argv[1], mode = argv[2];
    if (mode == "exact") {
        int optimal = 0, maps = 0;
        for (int n = 10; n <= 15; ++n)
            for (unsigned k = 0; k < 3; ++k, ++maps) {
                // The seeds run from 10000 to 15002 without a repeat.
                const Map map = RandomMap(n, 1000 * n + k);
                const double ours = Run(tool, map, "tsp-exact.txt"), best = HeldKarp(map);
                // The two lengths add the same legs in different orders, so equal tours may differ
                // in the last digits.
                const bool hit = ours <= best * (1 + 1e-9);
                optimal += hit;
                std::printf("%d cities: %.2f, optimal %.2f%s\n", n, ours, best,
                            hit ? "" : "  (not optimal)");
            }
        std::printf("%d of %d optimal\n", optimal, maps);
        return optimal >= maps - 1 ? 0 : 1;
    }
    if (mode == "reference" && argc == 4) {
        const int n = std::atoi(argv[3]);
        const Map map = RandomMap(n, 7u * static_cast<unsigned>(n));
        const double ours = Run(tool, map, "tsp-" + std::to_string(n) + ".txt");
        const double reference = Reference(map);
        std::printf("%d cities: %.2f, 2-opt + Or-opt %.2f, ratio %.4f\n", n, ours, reference,
                    ours / reference);
        return ours <= 1.05 * reference ? 0 : 1;
    }
    std::fprintf(stderr, "tsp_check: unknown mode '%s'\n", mode.c_str());
    return 2;
}
