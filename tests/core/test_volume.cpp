#include "base/generale.h"
#include "core/volume.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr quint64 kMax = std::numeric_limits<quint64>::max();

std::optional<CompteursLien> L(unsigned interface, quint64 recus, quint64 envoyes) {
    return CompteursLien{interface, {recus, envoyes}};
}
const std::optional<CompteursLien> kManque;

} // namespace

// A connection's volume is the sum of its counters' forward steps, whatever the counters do.
TEST(CompteurVolume, SommeDesPasEnAvant) {
    struct Cas {
        const char* nom;
        std::vector<std::optional<CompteursLien>> lectures;
        Octets attendu;
    };
    const std::vector<Cas> cas = {
        {"rien lu", {}, {0, 0}},
        {"la première lecture est la base", {L(1, 1000, 500)}, {0, 0}},
        {"pas en avant", {L(1, 1000, 500), L(1, 1500, 700), L(1, 4000, 700)}, {3000, 200}},
        {"base manquante", {kManque, L(1, 100, 100), L(1, 150, 100)}, {50, 0}},
        {"lecture manquante sautée", {L(1, 1000, 1000), kManque, L(1, 1600, 1300)}, {600, 300}},
        {"pilote remis à zéro", {L(1, 5000, 5000), L(1, 100, 50), L(1, 300, 80)}, {200, 30}},
        {"un seul compteur en arrière",
         {L(1, 5000, 5000), L(1, 6000, 10), L(1, 6100, 20)},
         {100, 10}},
        {"interface refaite, compteurs plus hauts",
         {L(1, 1000, 1000), L(2, 900'000, 800'000), L(2, 901'000, 800'500)},
         {1000, 500}},
        {"interface partie et revenue",
         {L(1, 1000, 1000), L(1, 1200, 1100), kManque, kManque, L(3, 20, 10), L(3, 520, 110)},
         {700, 200}},
        {"près du bout des 64 bits", {L(1, kMax - 1000, 0), L(1, kMax - 1, 5)}, {999, 5}},
        {"compteur qui fait le tour", {L(1, kMax - 10, 7), L(1, 5, 9), L(1, 8, 11)}, {3, 2}},
        {"total qui ne fait jamais le tour",
         {L(1, 0, 0), L(1, kMax, 0), L(1, 0, 0), L(1, kMax, 0)},
         {kMax, 0}},
    };
    for (const Cas& c : cas) {
        CompteurVolume v;
        for (const auto& l : c.lectures)
            v.Releve(l);
        EXPECT_EQ(v.Volume(), c.attendu) << c.nom;
    }
}

// A new connection forgets the last one's volume and base.
TEST(CompteurVolume, RecommenceAZero) {
    CompteurVolume v;
    v.Releve(L(1, 1000, 1000));
    v.Releve(L(1, 3000, 1500));
    ASSERT_EQ(v.Volume(), (Octets{2000, 500}));
    v.Recommence();
    EXPECT_EQ(v.Volume(), (Octets{0, 0}));
    v.Releve(L(1, 9000, 9000)); // the base of the new connection, not a step
    EXPECT_EQ(v.Volume(), (Octets{0, 0}));
    v.Releve(L(1, 9100, 9000));
    EXPECT_EQ(v.Volume(), (Octets{100, 0}));
}

TEST(FormatVolume, UnitesDeMilleEtDeuxDecimales) {
    const std::pair<quint64, const char*> cas[] = {
        {0, "0 octet"},
        {1, "1 octet"},
        {2, "2 octets"},
        {512, "512 octets"},
        {999, "999 octets"},
        {1000, "1 ko"},
        {1004, "1 ko"},
        {1005, "1,01 ko"}, // halfway goes up
        {1250, "1,25 ko"},
        {1500, "1,5 ko"},
        {999'994, "999,99 ko"},
        {999'995, "1 Mo"}, // rounded into the next unit
        {120'000'000, "120 Mo"},
        {120'400'000, "120,4 Mo"},
        {1'049'999, "1,05 Mo"},
        {1'249'999'999, "1,25 Go"},
        {1'250'000'000, "1,25 Go"},
        {1'204'999'999, "1,2 Go"},
        {999'995'000'000, "1000 Go"},
        {12'345'678'901'234, "12345,68 Go"},
        {kMax, "18446744073,71 Go"},
    };
    for (const auto& [octets, texte] : cas)
        EXPECT_EQ(FormatVolume(octets, ","), QString::fromUtf8(texte)) << octets;
    EXPECT_EQ(FormatVolume(1'250'000'000, "."), "1.25 Go");
    DefinitSepDecimal(",");
    EXPECT_EQ(FormatVolume(1'500), "1,5 ko"); // the separator chosen at start-up
}
