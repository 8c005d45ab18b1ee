/*
 * Checks the program's general text helpers against tables of inputs and expected results:
 * durations written as hours:minutes:seconds, prices rounded to two decimals with a given
 * separator, times of day, durations and regional numbers read from text, long French dates
 * written and read back, weekday numbering, timestamps and space trimming. Each row is checked on
 * its own, with its input streamed into the failure message so that a broken row names itself.
 */
#include "base/dates.h"
#include "base/generale.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

// Hours may pass 24 (90000 s is 25 h) but keep two digits: 360000 s is 100 h and shows as 00, and
// 363600 s shows as 01.
TEST(FormatDuree, Table) {
    const std::vector<std::pair<qint64, QString>> cas = {
        {0, "00:00:00"},      {59, "00:00:59"},    {60, "00:01:00"},    {3599, "00:59:59"},
        {3600, "01:00:00"},   {86399, "23:59:59"}, {90000, "25:00:00"}, {360000, "00:00:00"},
        {363600, "01:00:00"}, {-5, "00:-1:-5"},
    };
    for (const auto& [n, attendu] : cas)
        EXPECT_EQ(FormatDuree(n), attendu) << n;
}

TEST(SeparateurDecimal, SuitLaLangue) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // 0.5 written with one decimal under the French locale gives "0,5"; the character at index 1
    // is the separator between the two digits.
    const QString fr = QLocale().toString(0.5, 'f', 1).mid(1, 1);
    EXPECT_EQ(fr, ",");
    // The program's own reading comes from the system locale the tests run under.
    EXPECT_EQ(SeparateurDecimal().size(), 1);
}

TEST(FormatPrix, DeuxDecimalesEtSeparateur) {
    EXPECT_EQ(FormatPrix(0.0, ","), "0,00");
    EXPECT_EQ(FormatPrix(3.4, ","), "3,40");
    EXPECT_EQ(FormatPrix(12.5, "."), "12.50");
    // 1234.005 has no exact binary form, and this row expects the halfway cent to go up as
    // written.
    EXPECT_EQ(FormatPrix(1234.005, ","), "1234,01");
    EXPECT_EQ(FormatPrix(static_cast<float>(3.456), ","), "3,46");
}

// One rounding everywhere: halfway cents away from zero on the decimal value shown, for a
// float price (the running price, widened or not) as for a double (the listing's sums).
TEST(FormatPrix, DemiCentimeSurLaValeurMontree) {
    // 2.675f widened to double is a little under 2.675 and still gives 2,68, while 2.6749 gives
    // 2,67, so only a true half goes up. 9.995f carries into the units, -0.004 loses its sign, and
    // NaN and infinity both give 0,00.
    const std::vector<std::pair<double, QString>> cas = {
        {2.675f, "2,68"},
        {2.675, "2,68"},
        {1.005f, "1,01"},
        {0.125, "0,13"},
        {2.6749, "2,67"},
        {-2.675f, "-2,68"},
        {9.995f, "10,00"},
        {99.995, "100,00"},
        {0.004f, "0,00"},
        {-0.004, "0,00"},
        {1e9, "1000000000,00"},
        {std::numeric_limits<double>::quiet_NaN(), "0,00"},
        {std::numeric_limits<double>::infinity(), "0,00"},
    };
    for (const auto& [v, attendu] : cas)
        EXPECT_EQ(FormatPrix(v, ","), attendu) << v;
}

// Hours run from 0 to 23 and minutes and seconds from 0 to 59, with seconds optional and single
// digits allowed: "07:5" is 7*3600 + 5*60 = 25500. Empty fields, a letter O, non-ASCII digits,
// four fields, a lone number and an overlong hour field are all refused.
TEST(LitHeure, Table) {
    const std::vector<std::pair<QString, std::optional<int>>> cas = {
        {"08:00", 28800},
        {" 23:59:59 ", 86399},
        {"0:0", 0},
        {"07:5", 25500},
        {"24:00", {}},
        {"12:60", {}},
        {"12:00:60", {}},
        {"1:2:3:4", {}},
        {":10", {}},
        {"10:", {}},
        {"1O:00", {}},
        {"", {}},
        {"0000000001:00", {}},
        {"12", {}},
        {"١٢:00", {}},
    };
    for (const auto& [t, attendu] : cas)
        EXPECT_EQ(LitHeure(t), attendu) << t.toStdString();
    // A duration lets hours pass 23, but minutes are still capped at 59, as the "1:60" row shows.
    EXPECT_EQ(LitDuree("25:00:00"), 90000);
    // 999999999 hours times 3600 is beyond the int range, so the product is taken in long long.
    EXPECT_EQ(LitDuree("999999999:59:59"), 999999999LL * 3600 + 3599);
    EXPECT_FALSE(LitDuree("1:60"));
}

TEST(LitNombreRegional, Table) {
    EXPECT_EQ(LitNombreRegional("0,28", ","), 0.28);
    EXPECT_EQ(LitNombreRegional(" 10 ", ","), 10.0);
    EXPECT_EQ(LitNombreRegional("1.5", ","), 1.5);
    EXPECT_FALSE(LitNombreRegional("", ","));
    EXPECT_FALSE(LitNombreRegional("abc", ","));
    // With "." as the separator a comma is not accepted, while "1.5" is read under ",".
    EXPECT_FALSE(LitNombreRegional("0,28", "."));
}

TEST(LitHeure, TempsDuJour) {
    EXPECT_EQ(LitHeure("19:59:29"), 19 * 3600 + 59 * 60 + 29);
    EXPECT_EQ(LitHeure("08:00"), 8 * 3600);
    EXPECT_FALSE(LitHeure("24:00:00")); // not a time of day
    EXPECT_FALSE(LitHeure("12:60:00"));
    EXPECT_FALSE(LitHeure("douze"));
    EXPECT_FALSE(LitHeure(""));
    EXPECT_EQ(LitDuree("25:00:00"), 90000);
}

TEST(Dates, DateLongueEtRetour) {
    EXPECT_EQ(DateLongue(QDate(1999, 12, 14)), "mardi 14 décembre 1999");
    EXPECT_EQ(DateLongue(QDate(2000, 9, 30)), "samedi 30 septembre 2000");
    EXPECT_EQ(DateLongue(QDate(2000, 1, 1)), "samedi 1 janvier 2000");
    // Every day across two year boundaries and 29 February 2000 must come back unchanged from its
    // own long form.
    for (QDate d(1999, 12, 25); d < QDate(2001, 1, 10); d = d.addDays(1))
        ASSERT_EQ(LitDateLongue(DateLongue(d)), d) << DateLongue(d).toStdString();
    // Numeric dd/mm/yyyy is also read, with or without a leading weekday.
    EXPECT_EQ(LitDateLongue("mardi 14/12/1999"), QDate(1999, 12, 14));
    EXPECT_EQ(LitDateLongue("14/12/1999"), QDate(1999, 12, 14));
    EXPECT_FALSE(LitDateLongue("n'importe quoi").isValid());
    EXPECT_FALSE(LitDateLongue("").isValid());
    // Real words around an impossible day still give an invalid date.
    EXPECT_FALSE(LitDateLongue("lundi 31 février 2000").isValid());
}

// Numbering starts at Sunday = 1 and ends at Saturday = 7.
TEST(Dates, JourSemaineDimancheUn) {
    EXPECT_EQ(JourSemaine(QDate(2000, 1, 2)), 1); // Sunday
    EXPECT_EQ(JourSemaine(QDate(2000, 1, 3)), 2); // Monday
    EXPECT_EQ(JourSemaine(QDate(2000, 1, 1)), 7); // Saturday
}

TEST(Dates, Horodatage) {
    const QDateTime t(QDate(2000, 2, 15), QTime(7, 5, 9));
    // Day, month, hour, minute and second are zero-padded to two digits.
    EXPECT_EQ(FormatHorodatage(t), "15/02/2000 07:05:09");
    EXPECT_EQ(LitHorodatage("15/02/2000 07:05:09"), t);
}

TEST(SansEspaces, SeulsLesEspacesDesBordsPartent) {
    const std::pair<const char*, const char*> cas[] = {
        {"", ""},           {"   ", ""},
        {" a b ", "a b"},   {"abc", "abc"},
        {"\ta\t", "\ta\t"}, {"  12:00:00  ", "12:00:00"},
        {" \n x", "\n x"},  {"mardi 1 ", "mardi 1"},
    };
    for (const auto& [texte, attendu] : cas) {
        EXPECT_EQ(SansEspaces(QString::fromLatin1(texte)), QString::fromLatin1(attendu)) << texte;
        // The string_view overload must trim the same way as the QString one.
        EXPECT_EQ(SansEspaces(std::string_view(texte)), std::string_view(attendu)) << texte;
    }
    // A fixed-width field read in place: the view stays inside the field's bytes.
    const char champ[8] = {' ', 'a', 'b', ' ', ' ', ' ', ' ', ' '};
    const std::string_view v = SansEspaces(std::string_view(champ, sizeof champ));
    EXPECT_EQ(v, "ab");
    // The result points into the caller's buffer, one byte past the leading space.
    EXPECT_EQ(v.data(), champ + 1);
}
