// Whole connections driven second by second through the real monitor.
#include "base/dates.h"
#include "core/moniteur.h"
#include "history/historique.h"
#include "mock/horloge.h"
#include "mock/rapport.h"
#include "tarifs_test.h"
#include "voice/annonces.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// The exact amounts of the test's tariff: a second at 0,28 F and at 0,14 F a minute, the
// base charge.
const Montant kPs = Montant::Centimes(28).ParSeconde();
const Montant kDs = Montant::Centimes(14).ParSeconde();
const Montant kBase = Montant::Centimes(74);

struct ConnexionTarifee : ::testing::Test {
    Reglages r;
    Reglages stocke; // what the program reloads at the opening
    EtatComptage f;
    EtatComptage fStocke;
    EtatConnexion e;
    RapportFaux a;
    Moniteur m{r, f, e, a};
    QDateTime t;

    void Prepare(const Reglages& x, const QDateTime& debut,
                 const EtatComptage& comptage = ComptageTest()) {
        r = stocke = x;
        f = fStocke = comptage;
        a.surOuverture = [this] {
            r = stocke;
            f = fStocke;
        };
        t = debut;
    }
    // n ticks, one a second, the first at t; t then holds the time of the next tick.
    void Secondes(int n, bool lien = true) {
        for (int i = 0; i < n; ++i) {
            m.Tick(t, Mono(t), lien);
            t = t.addSecs(1);
        }
    }
    int Depasse() const { return a.epuisements; }
};

} // namespace

TEST_F(ConnexionTarifee, SamediPrimalisteAvecVingtHeures) {
    Prepare(TarifsTest(2), {{2000, 1, 8}, {10, 0}}, ComptageTest("20:00:00"));
    Secondes(1);
    EXPECT_EQ(FormatDuree(f.HReste), "19:59:29");
    EXPECT_EQ(e.PrixConnexion(), r.DemiSeconde.Moitie() * 31);
    EXPECT_EQ(a.icone, "TELVERTDEC");
    EXPECT_EQ(a.infobulle, "Connection : 00:00:30 *** 0,04");

    Secondes(99);
    EXPECT_EQ(FormatDuree(f.HReste), "19:57:50"); // 130 s used
    EXPECT_EQ(e.PrixConnexion(), kDs.Moitie() * 130);
    EXPECT_EQ(a.infobulle, "Connection : 00:02:09 *** 0,15");
    EXPECT_EQ(Depasse(), 0);
}

TEST_F(ConnexionTarifee, JourOuvrableQuiPasseHrFin) {
    Prepare(TarifsTest(0), {{2000, 1, 3}, {18, 58}}); // a Monday
    Secondes(150);                                    // D = 30 … 179: the base charge
    EXPECT_EQ(e.PrixConnexion(), kBase);
    EXPECT_EQ(a.icone, "TELROUGEDEC");
    Secondes(30); // 19:00:30 … 19:00:59, still full rate
    EXPECT_EQ(e.PrixConnexion(), kBase + kPs * 30);
    EXPECT_EQ(a.icone, "TELROUGEDEC");
    Secondes(1); // 19:01:00
    EXPECT_EQ(a.icone, "TELVERTDEC");
    Secondes(119);
    EXPECT_EQ(e.PrixConnexion(), kBase + kPs * 30 + kDs * 120);
    EXPECT_EQ(a.infobulle, "Connection : 00:05:29 *** 1,16");

    Secondes(1, false);
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ecritures[0].debut, "03/01/2000 18:57:30");
    EXPECT_EQ(a.ecritures[0].fin, "03/01/2000 19:02:59"); // the last second priced
    EXPECT_EQ(a.ecritures[0].prix.CentimesArrondis(), 116);
    EXPECT_EQ(a.icone, "TELVERTRAC");
}

TEST_F(ConnexionTarifee, MinuitVersUnFerie) {
    struct Cas {
        QDateTime debut;
        Montant prix;
    };
    // Full rate all day on working days; the holiday after midnight is billed reduced.
    const Cas cas[] = {
        {{{2000, 10, 31}, {23, 57}}, kBase + kPs * 30 + kDs * 120}, // Toussaint
        {{{2002, 12, 31}, {23, 57}}, kBase + kPs * 30 + kDs * 120}, // New Year
        {{{2000, 3, 1}, {23, 57}}, kBase + kPs * 150},              // no holiday
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.debut.toString().toStdString());
        Reglages x = TarifsTest(0);
        x.HrDeb = "00:00";
        x.HrFin = "23:59";
        Prepare(x, c.debut);
        Secondes(300);
        EXPECT_EQ(e.PrixConnexion(), c.prix);
        EXPECT_EQ(e.DebutConnexion, c.debut.addSecs(-30).toString("dd/MM/yyyy hh:mm:ss"));
        Secondes(1, false);
    }
}

TEST_F(ConnexionTarifee, RenouvellementPendantLaConnexion) {
    Reglages x = TarifsTest(4);
    EtatComptage cx = ComptageTest("00:00:40");
    cx.DValide = QDate(2000, 1, 31);
    x.HForfait = "00:01";
    Prepare(x, {{2000, 1, 31}, {23, 59}}, cx);
    Secondes(10); // 30 + 10 s consume the 40 s
    EXPECT_EQ(FormatDuree(f.HReste), "00:00:00");
    EXPECT_EQ(e.PrixConnexion(), Montant());
    EXPECT_EQ(Depasse(), 0);
    Secondes(50); // to 23:59:59, at the reduced rate
    EXPECT_EQ(Depasse(), 1);
    EXPECT_EQ(DateLongue(f.DValide), "lundi 31 janvier 2000");

    Secondes(1); // 00:00:00: priced, then the allowance is renewed
    EXPECT_EQ(DateLongue(f.DValide), "mardi 29 février 2000");
    EXPECT_EQ(FormatDuree(f.HReste), "00:01:00");
    EXPECT_EQ(e.PrixConnexion(), kDs * 51);

    Secondes(60); // the refill is used up, then the reduced rate again
    EXPECT_EQ(FormatDuree(f.HReste), "00:00:00");
    EXPECT_EQ(e.PrixConnexion(), kDs * 51);
    Secondes(30);
    EXPECT_EQ(e.PrixConnexion(), kDs * 81);
    EXPECT_EQ(Depasse(), 1); // once per connection

    Secondes(1, false);
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ecritures[0].prix, kDs * 81);
    EXPECT_EQ(DateLongue(f.DValide), "mardi 29 février 2000");
}

TEST_F(ConnexionTarifee, OuvertureAvecTrenteSecondesExactement) {
    for (int k : {1, 2, 4}) {
        SCOPED_TRACE(k);
        a.epuisements = 0;
        Prepare(TarifsTest(k), {{2000, 1, 8}, {10, 0}}, ComptageTest("00:00:30"));
        Secondes(1);
        EXPECT_EQ(FormatDuree(f.HReste), "00:00:00");
        EXPECT_EQ(Depasse(), 1);
        const Montant debut = k == 2 ? kDs.Moitie() * 30 : Montant();
        EXPECT_EQ(e.PrixConnexion(), debut + kDs);
        Secondes(1);
        EXPECT_EQ(e.PrixConnexion(), debut + kDs * 2);
        EXPECT_EQ(Depasse(), 1);
        Secondes(1, false);
    }
}

TEST_F(ConnexionTarifee, OuvertureAvecMoinsDeTrenteSecondes) {
    for (int k : {1, 4}) {
        SCOPED_TRACE(k);
        a.epuisements = 0;
        Prepare(TarifsTest(k), {{2000, 1, 8}, {10, 0}}, ComptageTest("00:00:10"));
        Secondes(1);
        EXPECT_EQ(Depasse(), 1);
        EXPECT_EQ(e.PrixConnexion(), kBase);
        EXPECT_EQ(FormatDuree(f.HReste), "00:00:09");
        Secondes(9);
        EXPECT_EQ(FormatDuree(f.HReste), "00:00:00");
        EXPECT_EQ(e.PrixConnexion(), kBase);
        Secondes(1);
        EXPECT_EQ(e.PrixConnexion(), kBase + kDs);
        Secondes(1, false);
    }
}

TEST_F(ConnexionTarifee, SpecialChaqueMinuteEntamee) {
    Prepare(TarifsTest(3), {{2000, 1, 3}, {10, 0}});
    Secondes(29); // D = 30 … 58
    EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(28));
    Secondes(2); // D = 60
    EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(56));
    Secondes(60); // D = 120
    EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(84));
    Secondes(59);     // D = 179
    t = t.addSecs(1); // the tick of D = 180 is missed: the next one charges that minute
    Secondes(1);      // D = 181
    EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(112));
    Secondes(59); // D = 182 … 240
    EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(140));
}

TEST_F(ConnexionTarifee, IconeAuRepos) {
    struct Cas {
        int k;
        QDateTime quand;
        const char* icone;
    };
    const Cas cas[] = {
        {1, {{2000, 1, 3}, {10, 0}}, "TELROUGERAC"}, {1, {{2000, 1, 3}, {19, 1}}, "TELVERTRAC"},
        {1, {{2000, 1, 8}, {10, 0}}, "TELVERTRAC"},  {1, {{2000, 4, 24}, {10, 0}}, "TELVERTRAC"},
        {0, {{2000, 1, 3}, {10, 0}}, "TELROUGERAC"}, {2, {{2000, 1, 3}, {18, 30}}, "TELROUGERAC"},
        {4, {{2000, 1, 3}, {10, 0}}, "TELROUGERAC"}, {2, {{2000, 1, 3}, {8, 0}}, "TELROUGERAC"},
        {2, {{2000, 1, 3}, {20, 0}}, "TELVERTRAC"},  {3, {{2000, 1, 8}, {10, 0}}, "TELROUGERAC"},
    };
    for (const auto& c : cas) {
        Prepare(TarifsTest(c.k), c.quand);
        Secondes(1, false);
        EXPECT_EQ(a.icone, c.icone) << c.k << " " << c.quand.toString().toStdString();
        EXPECT_EQ(a.infobulle, "En attente de connection");
    }
}

TEST_F(ConnexionTarifee, RenouvellementAuRepos) {
    Reglages x = TarifsTest(1);
    EtatComptage cx = ComptageTest("01:00:00");
    cx.DValide = QDate(1999, 12, 31);
    Prepare(x, {{1999, 12, 31}, {23, 59, 59}}, cx);
    Secondes(1, false);
    EXPECT_EQ(DateLongue(f.DValide), "vendredi 31 décembre 1999");
    Secondes(1, false); // 1 January 2000
    EXPECT_EQ(DateLongue(f.DValide), "lundi 31 janvier 2000");
    EXPECT_EQ(FormatDuree(f.HReste), "06:00:00");
}

namespace {

// What a whole connection left behind: everything the user pays or is told.
struct Bilan {
    Montant prix;
    QString reste, valide, infobulle;
    int depasse = 0, annonces = 0;
    std::vector<EcritureHistorique> ecritures;
};

// One connection from `debut` to `fin` ticked at the instants `ticks` (milliseconds after
// `debut`, the last one at the end), then closed one second after.
Bilan Connexion(const Reglages& x, const EtatComptage& cx, const QDateTime& debut,
                const std::vector<qint64>& ticks) {
    Reglages r = x;
    EtatComptage f = cx;
    EtatConnexion e;
    RapportFaux a;
    a.surOuverture = [&] {
        r = x;
        f = cx;
    };
    Moniteur m(r, f, e, a);
    for (qint64 ms : ticks)
        m.Tick(debut.addMSecs(ms), Mono(debut.addMSecs(ms)), true);
    Bilan b{e.PrixConnexion(), FormatDuree(f.HReste), DateLongue(f.DValide), a.infobulle, 0, 0, {}};
    m.Tick(debut.addMSecs(ticks.back() + 1000), Mono(debut.addMSecs(ticks.back() + 1000)), false);
    b.depasse = a.epuisements;
    b.annonces = a.annonces;
    b.ecritures = a.ecritures;
    return b;
}

} // namespace

// Ticks 0.9 to 1.9 s apart, with one gap of 10 s, price the same seconds as ticks exactly a
// second apart: same price, allowance, exhaustion, announcements and record, under every
// option, across the end of the full-rate hours, 22:00 and midnight (with a renewal).
TEST_F(ConnexionTarifee, TicksIrreguliersCommeTicksReguliers) {
    struct Cas {
        const char* nom;
        QDateTime debut;
        int secondes;
        const char* reste;
    };
    const Cas cas[] = {
        {"fin des heures pleines", {{2000, 1, 3}, {18, 50, 0, 300}}, 1500, "06:00:00"},
        {"22 h", {{2000, 1, 3}, {21, 55}}, 900, "00:04:00"},
        {"minuit vers samedi", {{2000, 1, 7}, {23, 50, 0, 700}}, 1500, "00:12:00"},
    };
    std::mt19937 hasard(11);
    std::uniform_int_distribution<int> pas(900, 1900);
    for (const Cas& c : cas)
        for (int k = 0; k <= 4; ++k) {
            SCOPED_TRACE(std::string(c.nom) + " option " + std::to_string(k));
            Reglages x = TarifsTest(k);
            x.HForfait = "00:05";
            EtatComptage cx = ComptageTest(c.reste);
            cx.DValide = QDate(2000, 1, 7); // renewed at midnight
            x.CkDitNbre = true;
            x.NbMinute = "1";
            const qint64 fin = qint64(c.secondes) * 1000;
            std::vector<qint64> reguliers, irreguliers;
            for (qint64 ms = 0; ms <= fin; ms += 1000)
                reguliers.push_back(ms);
            for (qint64 ms = 0; ms < fin; ms += pas(hasard))
                irreguliers.push_back(ms);
            irreguliers.insert(irreguliers.begin() + qsizetype(irreguliers.size() / 2),
                               irreguliers[irreguliers.size() / 2 - 1] + 10'000);
            std::sort(irreguliers.begin(), irreguliers.end());
            irreguliers.push_back(fin);

            const Bilan a = Connexion(x, cx, c.debut, reguliers);
            const Bilan b = Connexion(x, cx, c.debut, irreguliers);
            EXPECT_EQ(b.prix, a.prix);
            EXPECT_EQ(b.reste, a.reste);
            EXPECT_EQ(b.valide, a.valide);
            EXPECT_EQ(b.infobulle, a.infobulle);
            EXPECT_EQ(b.depasse, a.depasse);
            EXPECT_EQ(b.annonces, a.annonces);
            EXPECT_EQ(a.annonces, c.secondes / 60);
            EXPECT_EQ(a.valide, c.debut.date().day() == 7 ? "lundi 7 février 2000"
                                                          : "vendredi 7 janvier 2000");
            ASSERT_EQ(b.ecritures.size(), 1u);
            EXPECT_EQ(b.ecritures[0].fin, a.ecritures[0].fin);
            EXPECT_EQ(b.ecritures[0].prix, a.ecritures[0].prix);
        }
}

// One price, one rounding: a running price of 2,675 shows 2,68 in the tooltip, is said as
// 2,68 and is stored as 2.68.
TEST_F(ConnexionTarifee, MemeCentimesPartout) {
    Reglages x = TarifsTest(3);
    x.Plein = "2,675"; // a minute at 2,675 F: the opening charges it
    CalculeMontants(x);
    Prepare(x, {{2000, 1, 3}, {10, 0}});
    Secondes(1);
    ASSERT_EQ(e.PrixConnexion(), Montant::Brut(1'605'000));
    EXPECT_EQ(a.infobulle, "Connection : 00:00:30 *** 2,68");
    EXPECT_EQ(ClipsDureePrix(false, e.DureeConnexion, e.PrixConnexion(), "FRANCS"),
              ClipsDureePrix(false, e.DureeConnexion, Montant::Centimes(268), "FRANCS"));
    Secondes(1, false);
    ASSERT_EQ(a.ecritures.size(), 1u);
    const HistoriqueConnexion h =
        HistoriqueDe(a.ecritures[0].debut, a.ecritures[0].fin, a.ecritures[0].prix);
    EXPECT_EQ(LitChamps(h).Prix, "2.68");
    EXPECT_EQ(FormatPrix(LireNombre(LitChamps(h).Prix), ","), "2,68"); // the listing
}

// A whole day under each option, ticked every second from midnight on a Monday, against the
// exact sum worked out here, in centimes (0,28 F and 0,14 F a minute, 0,74 F of base
// charge). The day's seconds: 28 800 of night to 07:59:59, 39 660 of full rate from 08:00
// through the minute 19:00, 10 800 of evening through the minute 22:00, 7 140 of night.
TEST_F(ConnexionTarifee, VingtQuatreHeuresAuCentimePres) {
    // Centimes of n seconds at 0,28 F and at 0,14 F a minute; the sums are whole or halves.
    auto plein = [](qint64 n) { return n * 28 * 2 / 60; }; // in half centimes
    auto demi = [](qint64 n) { return n * 14 * 2 / 60; };
    struct Cas {
        int k;
        const char* reste;
        qint64 demiCentimes; // the exact price, in half centimes
        const char* prix;    // rounded once
    };
    const Cas cas[] = {
        // The base charge for the first 150 s, then the full or the reduced rate.
        {0, "00:00:00", 74 * 2 + plein(39660) + demi(86400 - 150 - 39660), "294,53"},
        // 6 h of allowance used from the opening (30 s dated back), then reduced at night.
        {1, "06:00:00", plein(39660) + demi(28800 - 21570 + 17940), "243,81"},
        // Half the reduced rate at night on 20 h of allowance, reduced in the evening.
        {2, "20:00:00", demi(30 + 28800 + 7140) / 2 + plein(39660) + demi(10800), "252,25"},
        // Every started minute: the opening's, then 661 full-rate minutes and 779 others.
        {3, "00:00:00", 14 * 2 + 661 * 28 * 2 + 779 * 14 * 2, "294,28"},
        {4, "10:00:00", plein(39660) + demi(17940 - 7170), "210,21"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.k);
        a.ecritures.clear();
        Prepare(TarifsTest(c.k), {{2000, 1, 3}, {0, 0}}, ComptageTest(c.reste));
        Secondes(86400);
        Secondes(1, false);
        ASSERT_EQ(a.ecritures.size(), 1u);
        EXPECT_EQ(a.ecritures[0].duree, 86400 + 29); // seconds 30 to 86 429, priced
        EXPECT_EQ(a.ecritures[0].prix.Unites() * 2, c.demiCentimes * Montant::kParCentime);
        EXPECT_EQ(FormatMontant(a.ecritures[0].prix, ","), c.prix);
        EXPECT_EQ(
            LitChamps(HistoriqueDe(LitHorodatage(a.ecritures[0].debut), 86429, a.ecritures[0].prix))
                .Prix,
            QString(c.prix).replace(',', '.'));
    }
}
