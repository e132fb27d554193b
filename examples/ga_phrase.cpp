// SPDX-License-Identifier: MIT
// ga_phrase - a genetic algorithm that breeds random letters into a phrase.
//
// Each individual is a row of letter genes; its fitness is the number of
// places where it differs from the target, and the fitter individual compares
// less, so the population's front is its best. Multiply (the framework's
// two-point crossover) makes the children, Mutation changes one letter, and
// Initialize measures a child once its genes are in place.
//
// Usage: ga_phrase [PHRASE]   (capital letters and spaces; default below)

#include "OvGA.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
std::string g_target = "ORVANBASE EVOLVES"; // set once, before the first individual

char RandomLetter() { return kAlphabet[std::rand() % (sizeof kAlphabet - 1)]; }

class Letter : public GA_Gene {
public:
    explicit Letter(char c) : m_c(c) {}
    GA_Gene* Clone() const override { return new Letter(*this); } // the crossover copies genes
    char m_c;
};

class Phrase : public GA_Individual {
public:
    GA_Individual* New() const override { return new Phrase; }
    void Initialize() override {
        m_misses = 0;
        for (std::int32_t i = 0; i < GetLength(); ++i)
            m_misses += At(i) != g_target[static_cast<std::size_t>(i)];
    }
    GA_Individual* Mutation() const override {
        auto* mutant = new Phrase;
        const std::int32_t at = std::rand() % GetLength();
        for (std::int32_t i = 0; i < GetLength(); ++i)
            mutant->Append(new Letter(i == at ? RandomLetter() : At(i))); // it owns its genes
        mutant->Initialize();
        return mutant;
    }
    bool operator<(const GA_Individual& o) const override { return m_misses < Of(o).m_misses; }
    bool operator>(const GA_Individual& o) const override { return m_misses > Of(o).m_misses; }

    char At(std::int32_t i) const { return static_cast<const Letter&>(GetPData(i)).m_c; }
    int Misses() const { return m_misses; }
    std::string Text() const {
        std::string s;
        for (std::int32_t i = 0; i < GetLength(); ++i)
            s += At(i);
        return s;
    }

private:
    static const Phrase& Of(const GA_Individual& o) { return static_cast<const Phrase&>(o); }
    int m_misses = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        g_target = argv[1];
    if (g_target.empty() || g_target.find_first_not_of(kAlphabet) != std::string::npos) {
        std::fprintf(stderr, "usage: ga_phrase [PHRASE of capital letters and spaces]\n");
        return 2;
    }
    std::srand(2027); // the library draws from std::rand and never seeds it

    GA_Population population;
    population.SetMaxNum(60);
    population.SetMutationRatio(30);
    for (int i = 0; i < 60; ++i) {
        auto* p = new Phrase;
        for (std::size_t k = 0; k < g_target.size(); ++k)
            p->Append(new Letter(RandomLetter()));
        p->Initialize();
        population.Append(p); // in order: the best first
    }

    int generation = 0;
    for (; generation < 2000; ++generation) {
        const auto& best = static_cast<const Phrase&>(population.GetPData(0));
        if (generation % 25 == 0 || best.Misses() == 0)
            std::printf("generation %4d  %s  (%d off)\n", generation, best.Text().c_str(),
                        best.Misses());
        if (best.Misses() == 0)
            break;
        population.Evolve();
    }
    return static_cast<const Phrase&>(population.GetPData(0)).Misses() == 0 ? 0 : 1;
}
