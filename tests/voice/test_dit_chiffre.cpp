/*
 * Checks the French number speller Dit_Chiffre, which turns a digit text and a unit code into a
 * list of clip names, and GenreMonnaie, which maps a currency text to a unit code. A table of
 * worked examples is compared clip for clip. Then a second speller (Unite, MoinsDeCent,
 * MoinsDeMille, EnFrancais) writes each number as French words, MotsDesClips turns the speller's
 * clips into words, and Mots levels both sides so that hyphens and silent plural letters do not
 * count. The domain test runs every value below 2000, every thousand up to 9 999 999 and 100 000
 * seeded random draws, each in francs, minutes and euros.
 */
#include "impression.h"
#include "voice/dit_chiffre.h"

#include <QHash>
#include <gtest/gtest.h>
#include <random>

namespace {

// Empty parts are dropped, so "" gives an empty list, which is what a text that cannot be said
// must produce.
QStringList L(const char* clips) {
    return QString(clips).split(' ', Qt::SkipEmptyParts);
}

// One row: the text typed, the unit code as Dit_Chiffre takes it, and the expected clips separated
// by spaces.
struct Exemple {
    const char* texte;
    const char* genre;
    const char* clips;
};

// The worked examples, and the places where correct French needs more than they show.
const Exemple kExemples[] = {
    {"0", "FRANCS", "00 FRANCS"},
    {"1", "FRANCS", "01 FRANCS"},
    {"1", "HEURE", "1E HEURE"},
    {"01", "HEURE", "1E HEURE"},
    {"05", "MINUTE", "05 MINUTE"},
    {"21", "FRANCS", "20 ET1 FRANCS"},
    {"71", "FRANCS", "60 ET11 FRANCS"},
    {"77", "FRANCS", "60 10 07 FRANCS"},
    {"80", "FRANCS", "80 FRANCS"},
    {"81", "FRANCS", "80 01 FRANCS"},
    {"91", "FRANCS", "80 11 FRANCS"},
    {"99", "FRANCS", "80 10 09 FRANCS"},
    {"100", "FRANCS", "100 FRANCS"},
    {"101", "FRANCS", "100 01 FRANCS"},
    {"200", "FRANCS", "02 100 FRANCS"},
    {"1000", "FRANCS", "1000 FRANCS"},
    {"1001", "FRANCS", "1000 01 FRANCS"},
    {"81 000", "FRANCS", "80 01 1000 FRANCS"},
    {"71000", "FRANCS", "60 ET11 1000 FRANCS"},
    {"100000", "FRANCS", "100 1000 FRANCS"},
    {"101000", "FRANCS", "100 01 1000 FRANCS"}, // cent un mille
    {"123 456", "FRANCS", "100 20 03 1000 04 100 50 06 FRANCS"},
    {"1 100 000", "FRANCS", "01 1000000 100 1000 FRANCS"},
    {"1 234 567", "FRANCS", "01 1000000 02 100 30 04 1000 05 100 60 07 FRANCS"},
    {"12,50", "FRANCS", "12 FRANCS 50"},
    {"12.5", "FRANCS", "12 FRANCS 05"},
    {"12,05", "FRANCS", "12 FRANCS 05"},
    {"0,05", "FRANCS", "00 FRANCS 05"},
    {"12,00", "FRANCS", "12 FRANCS"},
    {"12,", "FRANCS", "12 FRANCS"},
    {"1 234,00", "FRANCS", "1000 02 100 30 04 FRANCS"},
    {"", "FRANCS", "FRANCS"},
    {"0000", "FRANCS", "00 FRANCS"},
    {"00000012", "FRANCS", "12 FRANCS"},
    // un million de francs: the "de" the worked examples leave out.
    {"2 000 000", "FRANCS", "02 1000000 DE FRANCS"},
    {"1000000,50", "FRANCS", "01 1000000 DE FRANCS 50"},
    // Feminine: vingt et une heures, quatre-vingt-une minutes, but mille heures.
    {"21", "HEURE", "20 ET1E HEURE"},
    {"41", "MINUTE", "40 ET1E MINUTE"},
    {"81", "HEURE", "80 1E HEURE"},
    {"71", "HEURE", "60 ET11 HEURE"},
    {"1001", "MINUTE", "1000 1E MINUTE"},
    {"21001", "HEURE", "20 ET1 1000 1E HEURE"},
    // Euros: masculine like francs (un euro, vingt et un euros), d'euros after round millions.
    {"1", "EUROS", "01 EUROS"},
    {"0", "EUROS", "00 EUROS"},
    {"21", "EUROS", "20 ET1 EUROS"},
    {"81", "EUROS", "80 01 EUROS"},
    {"1001", "EUROS", "1000 01 EUROS"},
    {"12,50", "EUROS", "12 EUROS 50"},
    {"1,01", "EUROS", "01 EUROS 01"},
    {"0,05", "EUROS", "00 EUROS 05"},
    {"1000000", "EUROS", "01 1000000 DEUROS"},
    {"2 000 000", "EUROS", "02 1000000 DEUROS"},
    {"2000000,50", "EUROS", "02 1000000 DEUROS 50"},
    {"02000000", "EUROS", "02 1000000 DEUROS"},
    {"2 000 001", "EUROS", "02 1000000 01 EUROS"},
    {"1 100 000", "EUROS", "01 1000000 100 1000 EUROS"},
    {"", "EUROS", "EUROS"},
    {"euros", "EUROS", ""},
    // Texts that cannot be said.
    {"12a", "FRANCS", ""},
    {"-3", "FRANCS", ""},
    {"1,2,3", "FRANCS", ""},
    {"12345678", "FRANCS", ""},
};

// Each failure is printed with its text and unit, so the failing row can be found in the table.
TEST(DitChiffre, ExemplesTravailles) {
    for (const Exemple& e : kExemples)
        EXPECT_EQ(Dit_Chiffre(e.texte, e.genre), L(e.clips)) << e.texte << " " << e.genre;
}

// A second French speller, written from the grammar books, not from the routine.
QString Unite(int n, bool feminin) {
    // Indexed 0 to 16 only; callers stay in that range because MoinsDeCent builds 17 and above
    // itself, and the hundreds and millions counts passed here are single digits.
    static const char* mots[] = {"zéro",  "un",     "deux",     "trois",  "quatre", "cinq",
                                 "six",   "sept",   "huit",     "neuf",   "dix",    "onze",
                                 "douze", "treize", "quatorze", "quinze", "seize"};
    // && binds before ?:, so only a feminine 1 becomes "une"; every other value comes from the
    // table.
    return n == 1 && feminin ? "une" : mots[n];
}

// French below a hundred: 17 to 19 are dix- plus a unit, 21 to 61 and 71 take "et", and only a
// round 80 takes an s. Example: 91 gives "quatre-vingt-" + MoinsDeCent(11) = "quatre-vingt-onze";
// feminine 81 gives "quatre-vingt-une", with no "et".
QString MoinsDeCent(int n, bool feminin) {
    static const char* dizaines[] = {"",         "",          "vingt",   "trente",
                                     "quarante", "cinquante", "soixante"};
    if (n < 17) return Unite(n, feminin);
    if (n < 20) return "dix-" + Unite(n - 10, false);
    if (n < 70) {
        const QString d = dizaines[n / 10];
        if (n % 10 == 0) return d;
        // 41 feminine gives "quarante et une", matching the ET1E clip.
        if (n % 10 == 1) return d + " et " + Unite(1, feminin);
        return d + "-" + Unite(n % 10, false);
    }
    // 72 to 79 reuse the teens: 77 gives "soixante-" + MoinsDeCent(17) = "soixante-dix-sept". 71
    // is spelled here alone and stays masculine.
    if (n == 71) return "soixante et onze";
    if (n < 80) return "soixante-" + MoinsDeCent(n - 60, false);
    if (n == 80) return "quatre-vingts";
    // The feminine is passed on so a final un can become une; the tens are never feminine.
    return "quatre-vingt-" + MoinsDeCent(n - 80, feminin);
}

// Cent takes an s only when multiplied and nothing follows: 100 gives "cent", 200 "deux cents",
// 201 "deux cent un", 0 an empty text.
QString MoinsDeMille(int n, bool feminin) {
    const int c = n / 100, r = n % 100;
    QString s = c == 0 ? "" : c == 1 ? "cent" : Unite(c, false) + (r == 0 ? " cents" : " cent");
    // The space goes in only when a hundreds word is already there, so 5 gives "cinq", not "
    // cinq".
    if (r > 0) s += (s.isEmpty() ? "" : " ") + MoinsDeCent(r, feminin);
    return s;
}

// Valid for 0 to 9 999 999, so the millions count is one digit. Example 1 100 000: millions 1,
// milliers 100, reste 0 gives "un million cent mille".
QString EnFrancais(int n, bool feminin) {
    if (n == 0) return "zéro";
    const int millions = n / 1000000, milliers = n / 1000 % 1000, reste = n % 1000;
    QStringList mots;
    if (millions == 1)
        mots << "un million";
    else if (millions > 1)
        mots << Unite(millions, false) + " millions";
    // Mille takes no "un" and no plural, and the thousands group is always masculine: 21001 heures
    // gives "vingt et un mille une".
    if (milliers == 1)
        mots << "mille";
    else if (milliers > 1)
        mots << MoinsDeMille(milliers, false) + " mille";
    if (reste > 0) mots << MoinsDeMille(reste, feminin);
    // "de" follows only a round number of millions: 2 000 000 gives "deux millions de", while 2
    // 000 001 has none.
    if (millions > 0 && milliers == 0 && reste == 0) mots << "de";
    return mots.join(' ');
}

// Words compared without hyphens and without the silent plurals.
QStringList Mots(QString texte) {
    // Hyphens become spaces so "quatre-vingt" and the clip's "quatre vingt" split into the same
    // two words.
    texte.replace('-', ' ');
    QStringList mots = texte.split(' ', Qt::SkipEmptyParts);
    for (QString& m : mots)
        if (m == "vingts" || m == "cents" || m == "millions" || m.endsWith("euros")) m.chop(1);
    return mots;
}

// The table is built once; a clip missing from it fails the test and gives "?", which can never
// match a word of EnFrancais.
QStringList MotsDesClips(const QStringList& clips) {
    static const QHash<QString, QString> mots = [] {
        QHash<QString, QString> h;
        // Keys run "00" to "16" with two digits, as the number clips are named.
        for (int i = 0; i <= 16; ++i)
            h.insert(QString::number(i).rightJustified(2, '0'), Unite(i, false));
        const char* dizaines[][2] = {
            {"20", "vingt"},        {"30", "trente"},      {"40", "quarante"},
            {"50", "cinquante"},    {"60", "soixante"},    {"80", "quatre vingt"},
            {"1E", "une"},          {"ET1", "et un"},      {"ET1E", "et une"},
            {"ET11", "et onze"},    {"100", "cent"},       {"1000", "mille"},
            {"1000000", "million"}, {"DE", "de"},          {"FRANCS", "francs"},
            {"HEURE", "heures"},    {"MINUTE", "minutes"}, {"EUROS", "euros"},
            {"DEUROS", "d'euros"}};
        for (auto& d : dizaines)
            h.insert(d[0], d[1]);
        return h;
    }();
    QStringList l;
    for (const QString& c : clips) {
        // The failure is recorded but the loop goes on, so every unknown clip of a list is
        // reported.
        EXPECT_TRUE(mots.contains(c)) << c.toStdString();
        l << Mots(mots.value(c, "?"));
    }
    return l;
}

// A number followed by its unit word, with the elision of "de" before a vowel.
QStringList EnFrancaisAvecUnite(int n, const QString& unite, bool feminin) {
    // Example 2 000 000 euros: "deux millions de euros" becomes "deux millions d'euros", then
    // [deux, million, d'euro] once Mots chops.
    QString texte = EnFrancais(n, feminin) + " " + unite;
    texte.replace(" de euros", " d'euros");
    return Mots(texte);
}

// MINUTE is the feminine case; FRANCS and EUROS are masculine. An ASSERT failure returns from this
// call only, so the test goes on to the next number.
void Compare(int n) {
    const struct {
        const char* genre;
        const char* mot;
        bool feminin;
    } unites[] = {
        {"FRANCS", "francs", false}, {"MINUTE", "minutes", true}, {"EUROS", "euros", false}};
    for (const auto& u : unites)
        ASSERT_EQ(MotsDesClips(Dit_Chiffre(QString::number(n), u.genre)),
                  EnFrancaisAvecUnite(n, u.mot, u.feminin))
            << n << " " << u.genre;
}

TEST(DitChiffre, ToutLeDomaineEnBonFrancais) {
    for (int n = 0; n < 2000; ++n)
        Compare(n);
    for (int n = 0; n <= 9999999; n += 1000)
        Compare(n);
    // A fixed seed gives the same draws on every run, so a failure can be replayed.
    std::mt19937 hasard(20000101);
    std::uniform_int_distribution<int> nombre(0, 9999999);
    for (int i = 0; i < 100000; ++i)
        Compare(nombre(hasard));
    // The upper bound is checked on its own, since the draws need not hit it.
    Compare(9999999);
}

TEST(DitChiffre, DecimalesDitesCommeUnNombreApresLUnite) {
    for (int c = 1; c < 100; ++c) {
        // Two-digit decimals 01 to 99, said as a whole number after the unit: "3,05" gives "trois
        // francs cinq".
        const QString texte = "3," + QString::number(c).rightJustified(2, '0');
        QStringList attendu = Mots("trois francs " + EnFrancais(c, false));
        EXPECT_EQ(MotsDesClips(Dit_Chiffre(texte, "FRANCS")), attendu) << texte.toStdString();
        attendu = Mots("trois euros " + EnFrancais(c, false));
        EXPECT_EQ(MotsDesClips(Dit_Chiffre(texte, "EUROS")), attendu) << texte.toStdString();
    }
}

// Per the table: spaces around are trimmed and case ignored; "€", "EUR", "E" and "euro(s)" give
// EUROS; "£", "gbp", "livre" and "Pounds" give LIVRES; "$", "USD" and "dollar" give DOLLARS;
// doubled signs, spaced or dotted forms and an empty text give FRANCS.
TEST(DitChiffre, UniteMonetaireDite) {
    const struct {
        const char* unite;
        const char* genre;
    } cas[] = {
        {"€", "EUROS"},       {"EUR", "EUROS"},      {"E", "EUROS"},       {"euro", "EUROS"},
        {"euros", "EUROS"},   {" Euros ", "EUROS"},  {"\teur\n", "EUROS"}, {"e", "EUROS"},
        {"EuRo", "EUROS"},    {"F", "FRANCS"},       {"FF", "FRANCS"},     {"francs", "FRANCS"},
        {"", "FRANCS"},       {"€ ", "EUROS"},       {"E U R", "FRANCS"},  {"eur.", "FRANCS"},
        {"euross", "FRANCS"}, {"$", "DOLLARS"},      {"Ecu", "FRANCS"},    {"€€", "FRANCS"},
        {"£", "LIVRES"},      {" gbp", "LIVRES"},    {"Pounds", "LIVRES"}, {"livre", "LIVRES"},
        {"USD", "DOLLARS"},   {"dollar", "DOLLARS"}, {"$$", "FRANCS"},     {"L", "FRANCS"},
    };
    // fromUtf8 because the literals hold € and £ as UTF-8.
    for (const auto& c : cas)
        EXPECT_EQ(GenreMonnaie(QString::fromUtf8(c.unite)), c.genre) << c.unite;
}

} // namespace
