/*
 * Checks the allowance helpers one by one: reading the stored remainder, subtracting used seconds,
 * the refill each option grants, and the monthly renewal that moves the validity date and refills.
 * Cases store values in an EtatComptage and compare them as FormatDuree and DateLongue text.
 */
#include "base/dates.h"
#include "core/forfait.h"
#include "tarifs_test.h"

#include <gtest/gtest.h>

// A remainder of a day or more ("24:00:00" to "99:59:59" in the file) reads as none, as
// the time of day it is written as does not read.
TEST(LitReste, HeureDuJourSinonZero) {
    // 359 999 s is 99:59:59, the largest remainder written; a negative remainder also reads as
    // none.
    const std::pair<qint64, qint32> cas[] = {
        {21600, 21600}, {72000, 72000}, {86399, 86399}, {0, 0},
        {86400, 0},     {90000, 0},     {359999, 0},    {-1, 0},
    };
    EtatComptage f;
    for (const auto& [reste, secondes] : cas) {
        f.HReste = reste;
        EXPECT_EQ(LitReste(f), secondes) << reste;
    }
}

TEST(Consomme, EcritLeReste) {
    const std::tuple<const char*, int, const char*> cas[] = {
        {"20:00:00", 30, "19:59:30"},
        {"00:00:30", 30, "00:00:00"},
        {"00:00:01", 1, "00:00:00"},
        {"01:00:00", 1, "00:59:59"},
    };
    EtatComptage f;
    for (const auto& [avant, n, apres] : cas) {
        // Every text here reads, so the optional is dereferenced without a check.
        f.HReste = *LitDuree(avant);
        Consomme(f, n);
        EXPECT_EQ(FormatDuree(f.HReste), apres) << avant << " - " << n;
    }
}

TEST(RemplissageForfait, ParOption) {
    Reglages r;
    r.HForfait = " 07:30 ";
    // Options 1 and 2 refill fixed amounts whatever HForfait says, and option 4 takes HForfait
    // with its blanks trimmed. Options 0 and 3 refill nothing.
    const char* attendu[] = {"00:00:00", "06:00:00", "20:00:00", "00:00:00", "07:30:00"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(FormatDuree(RemplissageForfait(k, r)), attendu[k]) << k;
}

namespace {
struct CasRenouvellement {
    const char* valide;
    QDate aujourdhui;
    int k;
    const char* valideApres; // nullptr: nothing changes
    const char* resteApres;
};
} // namespace

// Each case starts from 01:23:45 left. A renewal moves the date one month on, clamped to that
// month's length, and refills for the option; otherwise neither field changes. Numeric dates are
// read too: 31/01/2000 seen on 5 March advances only to 29 February.
TEST(VerifieRenouvellement, Cas) {
    const CasRenouvellement cas[] = {
        {"lundi 31 janvier 2000", {2000, 2, 1}, 1, "mardi 29 février 2000", "06:00:00"},
        {"mercredi 31 janvier 2001", {2001, 2, 1}, 1, "mercredi 28 février 2001", "06:00:00"},
        {"mercredi 28 février 2001", {2001, 3, 1}, 2, "mercredi 28 mars 2001", "20:00:00"},
        {"mardi 29 février 2000", {2000, 3, 1}, 2, "mercredi 29 mars 2000", "20:00:00"},
        {"vendredi 31 mars 2000", {2000, 4, 2}, 4, "dimanche 30 avril 2000", "10:00:00"},
        {"vendredi 31 décembre 1999", {2000, 1, 1}, 1, "lundi 31 janvier 2000", "06:00:00"},
        {"vendredi 31 décembre 1999", {2000, 1, 1}, 0, "lundi 31 janvier 2000", "00:00:00"},
        {"vendredi 31 décembre 1999", {2000, 1, 1}, 3, "lundi 31 janvier 2000", "00:00:00"},
        {"31/01/2000", {2000, 3, 5}, 1, "mardi 29 février 2000", "06:00:00"},
        // The weekday word is not read: only the text after the first blank counts.
        {"lundi 15 juin 2000", {2000, 6, 16}, 1, "samedi 15 juillet 2000", "06:00:00"},
        // On the validity day itself, and before it, nothing happens.
        {"vendredi 31 décembre 1999", {1999, 12, 31}, 1, nullptr, nullptr},
        {"vendredi 31 décembre 1999", {1999, 6, 1}, 1, nullptr, nullptr},
        // A validity date that does not read (none once loaded) leaves both fields alone.
        {"", {2000, 1, 1}, 1, nullptr, nullptr},
        {"samedi", {2000, 1, 1}, 1, nullptr, nullptr},
        {"lundi 31 truc 2000", {2000, 1, 1}, 1, nullptr, nullptr},
        {"lundi 31 février 2000", {2000, 6, 1}, 1, nullptr, nullptr},
        {"lundi 1 janvier 1999", QDate(), 1, nullptr, nullptr},
    };
    for (const auto& c : cas) {
        Reglages r;
        r.HForfait = "10:00";
        EtatComptage f;
        f.DValide = LitDateLongue(c.valide);
        f.HReste = *LitDuree("01:23:45");
        const bool renouvele = VerifieRenouvellement(c.aujourdhui, c.k, r, f);
        SCOPED_TRACE(std::string(c.valide) + " le " + c.aujourdhui.toString().toStdString());
        EXPECT_EQ(renouvele, c.valideApres != nullptr);
        if (c.valideApres)
            EXPECT_EQ(DateLongue(f.DValide), c.valideApres);
        else
            EXPECT_EQ(f.DValide, LitDateLongue(c.valide));
        EXPECT_EQ(FormatDuree(f.HReste), c.resteApres ? c.resteApres : "01:23:45");
    }
}

// The clamped day is kept: after 28 February, the next month is counted from the 28th.
TEST(VerifieRenouvellement, TrenteEtUnJanvierPuisFevrierPuisMars) {
    Reglages r;
    EtatComptage f;
    f.DValide = QDate(2001, 1, 31);
    EXPECT_TRUE(VerifieRenouvellement({2001, 2, 1}, 1, r, f));
    EXPECT_EQ(f.DValide, QDate(2001, 2, 28));
    EXPECT_TRUE(VerifieRenouvellement({2001, 3, 1}, 1, r, f));
    EXPECT_EQ(f.DValide, QDate(2001, 3, 28)); // not 31 March
}

// From 15 January, 1 June needs five calls of one month each, and the sixth returns false because
// 15 June is not yet past. The bound of 10 stops the loop if renewals never ended.
TEST(VerifieRenouvellement, UnMoisParAppel) {
    Reglages r;
    EtatComptage f;
    f.DValide = QDate(2000, 1, 15);
    const QDate aujourdhui(2000, 6, 1);
    QStringList suite;
    for (int i = 0; i < 10 && VerifieRenouvellement(aujourdhui, 2, r, f); ++i)
        suite << DateLongue(f.DValide);
    EXPECT_EQ(suite,
              QStringList({"mardi 15 février 2000", "mercredi 15 mars 2000", "samedi 15 avril 2000",
                           "lundi 15 mai 2000", "jeudi 15 juin 2000"}));
    // 72 000 s is option 2's refill of 20 h, left by the last renewal.
    EXPECT_EQ(f.HReste, 20 * 3600);
}
