#include "base/generale.h"
#include "core/volume.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr quint64 kMax = std::numeric_limits<quint64>::max();

std::optional<CompteursLien> L(unsigned interface, quint64 recus, quint64 envoyes,
                               std::optional<quint64> debit = std::nullopt) {
    return CompteursLien{interface, {recus, envoyes}, debit};
}
const std::optional<CompteursLien> kManque;

} // namespace

// A connection's volume is the sum of its counters' forward steps, whatever the counters do.
TEST(CompteurVolume, SommeDesPasEnAvant) {
    struct Cas {
        const char* nom;
        std::vector<std::optional<CompteursLien>> lectures;
        Volumes attendu;
        qint64 ecartMs = 1000; // between two readings
    };
    constexpr qint64 kSiecles = qint64(1) << 59; // time enough to carry any 64-bit step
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
         {kMax, 0},
         kSiecles},
    };
    for (const Cas& c : cas) {
        CompteurVolume v;
        qint64 instant = 5000;
        for (const auto& l : c.lectures)
            v.Releve(l, instant += c.ecartMs);
        EXPECT_EQ(v.Volume(), c.attendu) << c.nom;
    }
}

// A step beyond what the link carries in the time since the last reading and one second
// more (10 Gbit/s, or the speed the interface reports when it is faster) is a glitch: it
// counts nothing and becomes the base, as a reset does.
TEST(CompteurVolume, UnSautImpossibleEstUneRemiseAZero) {
    constexpr quint64 k10G2s = 2'500'000'000; // 10 Gbit/s during 1 s + 1 s
    struct Cas {
        const char* nom;
        qint64 ecartMs;
        std::optional<CompteursLien> saut;
        Volumes attendu; // after the jump and a step of 100 and 10
    };
    const std::optional<quint64> k100G = 100'000'000'000, k10M = 10'000'000;
    const std::vector<Cas> cas = {
        {"au plus ce que 10 Gbit/s portent",
         1000,
         L(1, k10G2s, k10G2s),
         {k10G2s + 100, k10G2s + 10}},
        {"un octet de trop reçu", 1000, L(1, k10G2s + 1, 0), {100, 10}},
        {"un octet de trop envoyé", 1000, L(1, 0, k10G2s + 1), {100, 10}},
        {"compteurs au bout des 64 bits", 1000, L(1, kMax - 1000, kMax - 1000), {100, 10}},
        {"une heure de veille", 3'600'000, L(1, 4'500'000'000'000, 0), {4'500'000'000'100, 10}},
        {"une heure de veille, trop", 3'600'000, L(1, 4'501'250'000'001, 0), {100, 10}},
        {"débit annoncé plus grand", 1000, L(1, 25'000'000'000, 0, k100G), {25'000'000'100, 10}},
        {"débit annoncé plus grand, trop", 1000, L(1, 25'000'000'001, 0, k100G), {100, 10}},
        {"débit annoncé plus petit : 10 Gbit/s", 1000, L(1, k10G2s, 0, k10M), {k10G2s + 100, 10}},
        {"instant qui recule : une seconde", -5000, L(1, 1'250'000'001, 0), {100, 10}},
    };
    for (const Cas& c : cas) {
        CompteurVolume v;
        v.Releve(L(1, 0, 0), 10'000);
        v.Releve(c.saut, 10'000 + c.ecartMs);
        const Volumes apres = c.saut->octets;
        v.Releve(L(1, apres.Recus + 100, apres.Envoyes + 10, c.saut->debit),
                 11'000 + std::max<qint64>(c.ecartMs, 0));
        EXPECT_EQ(v.Volume(), c.attendu) << c.nom;
    }
}

// A new connection forgets the last one's volume and base.
TEST(CompteurVolume, RecommenceAZero) {
    CompteurVolume v;
    v.Releve(L(1, 1000, 1000), 1000);
    v.Releve(L(1, 3000, 1500), 2000);
    ASSERT_EQ(v.Volume(), (Volumes{2000, 500}));
    v.Recommence();
    EXPECT_EQ(v.Volume(), (Volumes{0, 0}));
    v.Releve(L(1, 9000, 9000), 3000); // the base of the new connection, not a step
    EXPECT_EQ(v.Volume(), (Volumes{0, 0}));
    v.Releve(L(1, 9100, 9000), 4000);
    EXPECT_EQ(v.Volume(), (Volumes{100, 0}));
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
