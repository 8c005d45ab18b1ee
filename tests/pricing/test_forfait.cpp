#include "base/dates.h"
#include "core/forfait.h"
#include "tarifs_test.h"

#include <gtest/gtest.h>

TEST(LitReste, HeureDuJourSinonZero) {
    const std::pair<const char*, qint32> cas[] = {
        {"06:00:00", 21600}, {"20:00:00", 72000}, {"23:59:59", 86399}, {"00:00:00", 0},
        {" 00:00:31 ", 31},  {"24:00:00", 0},     {"25:00:00", 0},     {"", 0},
        {"abc", 0},          {"06:61:00", 0},     {"-1:00:00", 0},
    };
    Reglages r;
    for (const auto& [texte, secondes] : cas) {
        r.HReste = texte;
        EXPECT_EQ(LitReste(r), secondes) << texte;
    }
}

TEST(Consomme, EcritLeReste) {
    const std::tuple<const char*, int, const char*> cas[] = {
        {"20:00:00", 30, "19:59:30"},
        {"00:00:30", 30, "00:00:00"},
        {"00:00:01", 1, "00:00:00"},
        {"01:00:00", 1, "00:59:59"},
    };
    Reglages r;
    for (const auto& [avant, n, apres] : cas) {
        r.HReste = avant;
        Consomme(r, n);
        EXPECT_EQ(r.HReste, apres) << avant << " - " << n;
    }
}

TEST(RemplissageForfait, ParOption) {
    Reglages r;
    r.HForfait = " 07:30 ";
    const char* attendu[] = {"00:00:00", "06:00:00", "20:00:00", "00:00:00", "07:30:00"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(RemplissageForfait(k, r), attendu[k]) << k;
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
        // A validity date that does not read leaves both fields alone.
        {"", {2000, 1, 1}, 1, nullptr, nullptr},
        {"samedi", {2000, 1, 1}, 1, nullptr, nullptr},
        {"lundi 31 truc 2000", {2000, 1, 1}, 1, nullptr, nullptr},
        {"lundi 31 février 2000", {2000, 6, 1}, 1, nullptr, nullptr},
        {"lundi 1 janvier 1999", QDate(), 1, nullptr, nullptr},
    };
    for (const auto& c : cas) {
        Reglages r;
        r.DValide = c.valide;
        r.HReste = "01:23:45";
        r.HForfait = "10:00";
        const bool renouvele = VerifieRenouvellement(c.aujourdhui, c.k, r);
        SCOPED_TRACE(std::string(c.valide) + " le " + c.aujourdhui.toString().toStdString());
        EXPECT_EQ(renouvele, c.valideApres != nullptr);
        EXPECT_EQ(r.DValide, c.valideApres ? c.valideApres : c.valide);
        EXPECT_EQ(r.HReste, c.resteApres ? c.resteApres : "01:23:45");
    }
}

TEST(VerifieRenouvellement, TrenteEtUnJanvierPuisFevrierPuisMars) {
    Reglages r;
    r.DValide = "mercredi 31 janvier 2001";
    EXPECT_TRUE(VerifieRenouvellement({2001, 2, 1}, 1, r));
    EXPECT_EQ(r.DValide, "mercredi 28 février 2001");
    EXPECT_TRUE(VerifieRenouvellement({2001, 3, 1}, 1, r));
    EXPECT_EQ(r.DValide, "mercredi 28 mars 2001"); // not 31 March
}

TEST(VerifieRenouvellement, UnMoisParAppel) {
    Reglages r;
    r.DValide = DateLongue({2000, 1, 15});
    r.HReste = "00:00:00";
    const QDate aujourdhui(2000, 6, 1);
    QStringList suite;
    for (int i = 0; i < 10 && VerifieRenouvellement(aujourdhui, 2, r); ++i)
        suite << r.DValide;
    EXPECT_EQ(suite,
              QStringList({"mardi 15 février 2000", "mercredi 15 mars 2000", "samedi 15 avril 2000",
                           "lundi 15 mai 2000", "jeudi 15 juin 2000"}));
    EXPECT_EQ(r.HReste, "20:00:00");
}
