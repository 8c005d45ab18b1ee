// Amounts held exactly and rounded once.
#include "base/montant.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Montant, LuExactementOuPasDuTout) {
    const struct {
        const char* texte;
        std::optional<qint64> unites;
    } cas[] = {
        {"0,28", 28 * 6000},
        {" 12.5 ", 1250 * 6000},
        {"3", 300 * 6000},
        {"-0,74", -74 * 6000},
        {"+1,", 100 * 6000},
        {",5", 50 * 6000},
        {"0,001", 600},    // a tenth of a centime
        {"0,0000015", 1},  // 0,9 unit: to the nearest
        {"0,00000249", 1}, // 1,494 units
        {"0,0000025", 2},  // 1,5 units: half away from zero
        {"-0,0000025", -2},
        {"999999999999", 999999999999LL * 600000},
        {"1000000000000", {}}, // beyond a thousand billion
        {"", {}},
        {",", {}},
        {"1,2,3", {}},
        {"1e3", {}},
        {"12 F", {}},
        {"٣", {}}, // a digit, but not an ASCII one
        {"nan", {}},
    };
    for (const auto& c : cas) {
        const auto m = LitMontant(QString::fromUtf8(c.texte), ",");
        ASSERT_EQ(m.has_value(), c.unites.has_value()) << c.texte;
        if (m) {
            EXPECT_EQ(m->Unites(), *c.unites) << c.texte;
        }
    }
}

TEST(Montant, ArrondiUneFoisAuCentime) {
    const struct {
        qint64 unites;
        const char* texte;
    } cas[] = {
        {0, "0,00"},
        {2999, "0,00"},
        {3000, "0,01"}, // half a centime goes up
        {-3000, "-0,01"},
        {-2999, "0,00"},
        {599999, "1,00"},
        {1605000, "2,68"},
        {123456789 * 6000LL, "1234567,89"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormatMontant(Montant::Brut(c.unites), ","), c.texte) << c.unites;
    EXPECT_EQ(FormatMontant(Montant::Centimes(1250), "."), "12.50");
}

// The share of a second of a price per minute, and half of it, are exact: 60 seconds of
// it are the price again.
TEST(Montant, SecondesExactes) {
    for (qint64 centimes : {1, 14, 28, 74, 9999}) {
        const Montant minute = Montant::Centimes(centimes);
        EXPECT_EQ(minute.ParSeconde() * 60, minute) << centimes;
        EXPECT_EQ(minute.ParSeconde().Moitie() * 120, minute) << centimes;
    }
    EXPECT_EQ(MontantDe(2.675f).CentimesArrondis(), 268); // a float price of older files
}

// Sums and products stop at the largest amount either way instead of going round, and the
// rounding and the shares hold to the last unit.
TEST(Montant, BorneAuLieuDeFaireLeTour) {
    const Montant max = Montant::Max(), min = Montant::Min(), un = Montant::Brut(1);
    const Montant cher = *LitMontant("999999999999,99", ",");
    const struct {
        const char* nom;
        Montant calcul, attendu;
    } cas[] = {
        {"max + 1", max + un, max},
        {"min - 1", min - un, min},
        {"min + -1", min + Montant::Brut(-1), min},
        {"max - -1", max - Montant::Brut(-1), max},
        {"max × 2", max * 2, max},
        {"max × -2", max * -2, min},
        {"min × -1", min * -1, max},
        {"max × -1", max * -1, Montant::Brut(-std::numeric_limits<qint64>::max())},
        {"centimes au bout", Montant::Centimes(std::numeric_limits<qint64>::max()), max},
        {"un an de secondes au plus cher", cher.ParSeconde() * (366 * 86400), max},
        {"une minute au plus cher", cher.ParSeconde() * 60, cher},
        {"cumul au bout",
         [&] {
             Montant m = max;
             m += cher;
             return m;
         }(),
         max},
        {"moitié de max", max.Moitie(), Montant::Brut(std::numeric_limits<qint64>::max() / 2 + 1)},
        {"seconde de max", max.ParSeconde(), Montant::Brut(153'722'867'280'912'930)},
        {"seconde de min", min.ParSeconde(), Montant::Brut(-153'722'867'280'912'930)},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.calcul, c.attendu) << c.nom;
    EXPECT_EQ(max.CentimesArrondis(), 1'537'228'672'809'129);
    EXPECT_EQ(min.CentimesArrondis(), -1'537'228'672'809'129);
}

// Each money as each language writes it; the figure is never touched, and a unit that is
// none of the signs stays after it, as typed.
TEST(Montant, TexteDuMontantSelonLaMonnaieEtLaLangue) {
    const struct {
        const char *chiffre, *unite, *francais, *anglais;
    } cas[] = {
        {"12,50", "F", "12,50 F", "12,50 F"},       {"12.50", "€", "12.50 €", "€12.50"},
        {"12.50", "£", "12.50 £", "£12.50"},        {"12.50", "$", "12.50 $", "$12.50"},
        {"-3.05", "£", "-3.05 £", "-£3.05"},        {"98", " £ ", "98  £ ", "£98"},
        {"12,50", "FF", "12,50 FF", "12,50 FF"},    {"12.50", "EUR", "12.50 EUR", "12.50 EUR"},
        {"12.50", "GBP", "12.50 GBP", "12.50 GBP"}, {"0.00", "", "0.00 ", "0.00 "},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TexteMontant(c.chiffre, c.unite, Langue::Francais), c.francais) << c.unite;
        EXPECT_EQ(TexteMontant(c.chiffre, c.unite, Langue::Anglais), c.anglais) << c.unite;
    }
    EXPECT_TRUE(MonnaieDevant("$", Langue::Anglais));
    EXPECT_FALSE(MonnaieDevant("$", Langue::Francais));
    EXPECT_FALSE(MonnaieDevant("USD", Langue::Anglais));
}
