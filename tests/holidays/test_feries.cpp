/*
 * Checks the holiday calculator: CalculPaques must give Easter Monday, CalculFeries an
 * eleven-entry table of one year's holidays, JourFerie whether a date is in such a table, and
 * NomsFeries the names in table order. Known years are compared with fixed dates. A wide span of
 * years is compared with an independent Easter computus kept in this file. Results are checked
 * both as QDate values and through DateLongue's French long form.
 */
#include "base/dates.h"
#include "holidays/feries.h"

#include <gtest/gtest.h>

namespace {

// Easter Sunday by Knuth's method (The Art of Computer Programming, 1.3.2), written
// apart from the program's computus so that the two check each other.
QDate PaquesKnuth(int y) {
    // Worked through for 2000: g = 6, c = 21, x = 3, z = 1, d = 2487, e = 84 % 30 = 24, which the
    // next test raises to 25; n = 44 - 25 = 19 is below 21 so becomes 49, then 49 + 7 - (2487 +
    // 49) % 7 = 56 - 2 = 54, past 31, so April 23.
    const int g = y % 19 + 1;
    const int c = y / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int d = 5 * y / 4 - x - 10;
    int e = (11 * g + 20 + z - x) % 30;
    if ((e == 25 && g > 11) || e == 24) ++e;
    int n = 44 - e;
    if (n < 21) n += 30;
    n = n + 7 - (d + n) % 7;
    return n > 31 ? QDate(y, 4, n - 31) : QDate(y, 3, n);
}

struct CasPaques {
    int annee;
    QDate lundi;
};

} // namespace

TEST(CalculPaques, AnneesConnues) {
    const CasPaques cas[] = {
        {2000, {2000, 4, 24}}, {2002, {2002, 4, 1}}, {1991, {1991, 4, 1}},  {2013, {2013, 4, 1}},
        {2024, {2024, 4, 1}},  {2086, {2086, 4, 1}}, {2097, {2097, 4, 1}},  {2008, {2008, 3, 24}},
        {2038, {2038, 4, 26}}, {1980, {1980, 4, 7}}, {2100, {2100, 3, 29}}, {1999, {1999, 4, 5}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(CalculPaques(c.annee), c.lundi) << c.annee;
        // section(' ', 0, 0) keeps only the first space-separated word, the weekday, so every
        // result must read as a Monday in French.
        EXPECT_EQ(DateLongue(CalculPaques(c.annee)).section(' ', 0, 0), "lundi") << c.annee;
    }
    EXPECT_EQ(DateLongue(CalculPaques(2002)), "lundi 1 avril 2002");
}

TEST(CalculPaques, ToujoursLeLendemainDuDimancheDePaques) {
    // Easter Sunday lies between March 22 and April 25, so the Monday must fall between March 23
    // and April 26; ASSERT stops at the first failing year instead of reporting thousands.
    for (int y = 1583; y <= 4099; ++y) {
        const QDate lundi = CalculPaques(y);
        ASSERT_EQ(lundi, PaquesKnuth(y).addDays(1)) << y;
        ASSERT_EQ(lundi.dayOfWeek(), Qt::Monday) << y;
        ASSERT_GE(lundi, QDate(y, 3, 23)) << y;
        ASSERT_LE(lundi, QDate(y, 4, 26)) << y;
    }
}

TEST(CalculPaques, AnneeHorsCalendrier) {
    for (int y : {0, -5, 10000})
        EXPECT_FALSE(CalculPaques(y).isValid()) << y;
    for (const QDate& d : CalculFeries(0))
        EXPECT_FALSE(d.isValid());
}

TEST(CalculFeries, Annee2000) {
    const QStringList attendu = {
        "samedi 1 janvier 2000",    "lundi 24 avril 2000",   "lundi 1 mai 2000",
        "lundi 8 mai 2000",         "jeudi 1 juin 2000",     "lundi 12 juin 2000",
        "vendredi 14 juillet 2000", "mardi 15 août 2000",    "mercredi 1 novembre 2000",
        "samedi 11 novembre 2000",  "lundi 25 décembre 2000"};
    const TableFeries t = CalculFeries(2000);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(DateLongue(t[k]), attendu[k]) << k;
}

TEST(CalculFeries, FetesMobilesDePaquesDuMemeAn) {
    struct Cas {
        int annee;
        QDate paques, ascension, pentecote;
    };
    const Cas cas[] = {
        {2002, {2002, 4, 1}, {2002, 5, 9}, {2002, 5, 20}},
        {2024, {2024, 4, 1}, {2024, 5, 9}, {2024, 5, 20}},
        {2038, {2038, 4, 26}, {2038, 6, 3}, {2038, 6, 14}},
        {2008, {2008, 3, 24}, {2008, 5, 1}, {2008, 5, 12}},
    };
    // Ascension is 38 days and Pentecost Monday 49 days after Easter Monday: 2002-04-01 gives May
    // 9 and May 20; in 2008 Ascension lands on May 1, the same date as entry 2.
    for (const auto& c : cas) {
        const TableFeries t = CalculFeries(c.annee);
        EXPECT_EQ(t[1], c.paques) << c.annee;
        EXPECT_EQ(t[4], c.ascension) << c.annee;
        EXPECT_EQ(t[5], c.pentecote) << c.annee;
    }
    for (int y = 1980; y <= 2100; ++y) {
        const TableFeries t = CalculFeries(y);
        ASSERT_EQ(t[4].dayOfWeek(), Qt::Thursday) << y;
        ASSERT_EQ(t[5].dayOfWeek(), Qt::Monday) << y;
        // Every entry of a year's table must lie in that same year.
        for (const QDate& d : t)
            ASSERT_EQ(d.year(), y);
    }
}

TEST(CalculFeries, Noms) {
    EXPECT_EQ(NomsFeries[0], "Nouvel an");
    EXPECT_EQ(NomsFeries[1], "Pâques");
    EXPECT_EQ(NomsFeries[5], "Pentecote");
    EXPECT_EQ(NomsFeries[10], "Noël");
}

TEST(JourFerie, Cas) {
    const TableFeries t = CalculFeries(2000);
    struct Cas {
        QDate jour;
        bool ferie;
    };
    const Cas cas[] = {
        {{2000, 1, 1}, true},    {{2000, 4, 23}, false}, // Easter Sunday is not a holiday
        {{2000, 4, 24}, true},   {{2000, 6, 1}, true},    {{2000, 6, 12}, true},
        {{2000, 12, 25}, true},  {{2001, 12, 25}, false}, {{1999, 12, 25}, false},
        {{2000, 12, 26}, false}, {{2000, 11, 11}, true},  {QDate(), false},
    };
    // A date counts only when it equals an entry exactly, year included, so 2000's table rejects
    // Christmas 1999 and 2001, Easter Sunday and December 26; a null date or an empty table never
    // matches.
    for (const auto& c : cas)
        EXPECT_EQ(JourFerie(t, c.jour), c.ferie) << c.jour.toString().toStdString();
    EXPECT_FALSE(JourFerie(TableFeries{}, QDate(2000, 1, 1)));
    EXPECT_FALSE(JourFerie(TableFeries{}, QDate()));
}
