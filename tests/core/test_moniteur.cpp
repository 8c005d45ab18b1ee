#include "base/dates.h"
#include "base/generale.h"
#include "core/forfait_donnees.h"
#include "core/moniteur.h"
#include "mock/horloge.h"
#include "mock/rapport.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A monitor driven second by second by the test, as TimerConnection would drive it.
struct Banc : ::testing::Test {
    Reglages r;
    EtatComptage f;
    EtatConnexion e;
    RapportFaux a;
    Moniteur m{r, f, e, a};
    QDateTime t{QDate(2000, 3, 15), QTime(10, 0, 0)}; // a Wednesday

    void Secondes(int n, bool lien) {
        for (int i = 0; i < n; ++i) {
            t = t.addSecs(1);
            m.Tick(t, Mono(t), lien);
        }
    }
};

} // namespace

TEST_F(Banc, OuvertureDateeTrenteSecondesPlusTot) {
    Secondes(3, false);
    EXPECT_EQ(a.infobulle, "En attente de connection");
    EXPECT_EQ(a.ouvertures, 0);
    EXPECT_TRUE(a.journaux.empty());

    Secondes(1, true);
    EXPECT_EQ(e.DebutConnexion, "15/03/2000 09:59:34");
    EXPECT_EQ(e.DureeConnexion, 30);
    EXPECT_TRUE(e.EnConnexion);
    EXPECT_FALSE(e.FinTraitee);
    EXPECT_EQ(a.ouvertures, 1);
    ASSERT_EQ(a.journaux.size(), 1u); // the opening is journaled at once
    EXPECT_EQ(FormatHorodatage(QDateTime::fromSecsSinceEpoch(a.journaux[0].Debut)),
              e.DebutConnexion);
    EXPECT_TRUE(a.infobulle.startsWith("Connection : 00:00:30 *** ")) << a.infobulle.toStdString();

    Secondes(60, true);
    EXPECT_EQ(e.DureeConnexion, 90);
    EXPECT_TRUE(a.infobulle.startsWith("Connection : 00:01:30 *** "));
    EXPECT_EQ(a.ouvertures, 1);
    EXPECT_TRUE(a.fermetures.empty());
}

TEST_F(Banc, FermetureRapporteSonEnregistrement) {
    Secondes(100, true);
    e.PrixTemps = Montant::Centimes(347); // the closing tick prices nothing
    Secondes(1, false);
    ASSERT_EQ(a.fermetures.size(), 1u);
    EXPECT_FALSE(a.fermetures[0].arret);
    // It lasted what was priced: up to the last tick that saw the link.
    EXPECT_EQ(a.fermetures[0].duree, 129);
    EXPECT_EQ(a.fermetures[0].journal.Prix, Montant::Centimes(347));
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ecritures[0].debut, "15/03/2000 09:59:31");
    EXPECT_EQ(a.ecritures[0].fin, "15/03/2000 10:01:40");
    EXPECT_EQ(a.ecritures[0].prix, Montant::Centimes(347));
    EXPECT_EQ(a.infobulle, "En attente de connection");
    EXPECT_TRUE(a.icone == "TELVERTRAC" || a.icone == "TELROUGERAC");
    EXPECT_EQ(e.PrixConnexion(), Montant());
    EXPECT_EQ(e.DureeConnexion, 0);
    EXPECT_TRUE(e.DebutConnexion.isEmpty());
    EXPECT_FALSE(e.EnConnexion);

    Secondes(10, false);
    EXPECT_EQ(a.ecritures.size(), 1u); // closed once
}

TEST_F(Banc, ConnexionAPresMinuitGardeSaDate) {
    t = QDateTime(QDate(2000, 3, 15), QTime(23, 59, 50));
    Secondes(1, true);
    Secondes(29, true); // past midnight
    EXPECT_EQ(t.date(), QDate(2000, 3, 16));
    EXPECT_EQ(e.DebutConnexion, "15/03/2000 23:59:21");
    EXPECT_EQ(e.DureeConnexion, 59);
    Secondes(1, false);
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ecritures[0].fin, "16/03/2000 00:00:20");
}

TEST_F(Banc, LienQuiTombeEtRevientEntreDeuxTicksPasseInapercu) {
    Secondes(1, true);
    const QString debut = e.DebutConnexion;
    Secondes(5, true); // the link flapped in between: the probe never saw it down
    EXPECT_EQ(e.DebutConnexion, debut);
    EXPECT_EQ(a.ouvertures, 1);
    EXPECT_TRUE(a.ecritures.empty());
}

TEST_F(Banc, SondeEnEchecFermeLaConnexionEtUneNouvelleSOuvre) {
    Secondes(10, true);
    Secondes(1, false); // a failed probe counts as a link that is down
    Secondes(1, true);
    EXPECT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ouvertures, 2);
    EXPECT_EQ(e.DureeConnexion, 30);
}

TEST_F(Banc, ArretPendantUneConnexionLEnregistreUneFois) {
    Secondes(100, true);
    e.PrixTemps = Montant::Centimes(125);
    t = t.addMSecs(400);
    EXPECT_TRUE(m.Arret(t, Mono(t)));
    ASSERT_EQ(a.fermetures.size(), 1u);
    EXPECT_TRUE(a.fermetures[0].arret);
    EXPECT_EQ(a.fermetures[0].journal.Prix, Montant::Centimes(125));
    EXPECT_FALSE(e.EnConnexion);
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ecritures[0].prix, Montant::Centimes(125));
    EXPECT_EQ(LitHorodatage(a.ecritures[0].fin).secsTo(LitHorodatage(a.ecritures[0].debut)), -129);
    EXPECT_FALSE(m.Arret(t, Mono(t))); // a second request finds nothing to record
    EXPECT_EQ(a.ecritures.size(), 1u);
}

// The link dropped less than a tick before the quit: the connection the monitor still
// holds open is recorded all the same, ended at the quit, without the end sound.
TEST_F(Banc, ArretJusteApresLaChuteEnregistreQuandMeme) {
    Secondes(100, true);
    EXPECT_TRUE(m.Arret(t.addMSecs(500), Mono(t.addMSecs(500))));
    ASSERT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.ecritures[0].fin, "15/03/2000 10:01:40");
    EXPECT_EQ(a.FinsParLeLien(), 0);
    EXPECT_FALSE(m.Arret(t.addSecs(1), Mono(t.addSecs(1))));
    Secondes(1, false); // the next tick finds nothing left to close
    EXPECT_EQ(a.ecritures.size(), 1u);
    EXPECT_EQ(a.FinsParLeLien(), 0);
}

TEST_F(Banc, AnnoncesPeriodiques) {
    r.CkDitNbre = true;
    r.NbMinute = "1";
    QList<int> durees;
    for (int i = 0; i < 200; ++i) {
        const int avant = a.annonces;
        Secondes(1, true);
        if (a.annonces > avant) durees << e.DureeConnexion;
    }
    EXPECT_EQ(durees, QList<int>({60, 120, 180}));
}

TEST_F(Banc, PeriodeIllisibleAnnonceAChaqueTick) {
    r.CkDitNbre = true;
    for (const QString& n : {QString("0"), QString("dix")}) {
        r.NbMinute = n;
        const int avant = a.annonces;
        Secondes(3, true);
        EXPECT_EQ(a.annonces - avant, 3) << n.toStdString();
    }
}

// The program reloads the saved options when it hears of the opening: the connection is
// metered under them from its first full tick on, while the opening tick was priced under
// the option selected when it began.
TEST_F(Banc, OptionsRechargeesALOuvertureTarifentLaSuite) {
    DefinitSepDecimal(",");
    r.OptTarif = 3; // selected, not saved: a minute at 0,28 charged at the opening
    r.HrDeb = "08:00";
    r.HrFin = "19:00";
    r.Plein = "0,28";
    r.Demi = "0,14";
    r.Base = "0,74";
    CalculeMontants(r);
    a.surOuverture = [this] { r.OptTarif = 0; };
    Secondes(1, true);
    EXPECT_EQ(r.OptTarif, 0);
    EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(28));
    Secondes(150, true); // D = 31 … 180: the base charge of option 0 from D = 31
    EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(74) + r.PleinSeconde);
}

// Running out of the allowance is reported once per connection, at the second it happens,
// and again in the next connection.
TEST_F(Banc, ForfaitEpuiseRapporteUneFoisParConnexion) {
    DefinitSepDecimal(",");
    r.OptTarif = 4;
    r.HForfait = "00:01";
    f.HReste = 45;
    f.DValide = QDate(2000, 3, 31);
    r.HrDeb = "00:00";
    r.HrFin = "00:00";
    r.Base = "0,74";
    r.Demi = "0,14";
    CalculeMontants(r);
    Secondes(10, true); // 30 s at the opening, then 10
    EXPECT_EQ(a.epuisements, 0);
    EXPECT_EQ(f.HReste, 5);
    Secondes(5, true);
    EXPECT_EQ(a.epuisements, 0);
    Secondes(1, true);
    EXPECT_EQ(a.epuisements, 1);
    EXPECT_GT(a.forfaitChange, 0);
    Secondes(100, true);
    EXPECT_EQ(a.epuisements, 1);
    Secondes(1, false);
    Secondes(1, true); // nothing left: the next opening runs out at once
    EXPECT_EQ(a.epuisements, 2);
}

namespace {
qint64 SecondeDuJournal(const JournalConnexion& j) {
    return j.Dernier - j.Debut;
}
} // namespace

// The journal is written at the opening, then once 60 s of connection have gone by since
// the last one, with what the record and the allowance would be at that second.
TEST_F(Banc, JournalALOuverturepuisToutesLesSoixanteSecondes) {
    r.OptTarif = 2;
    f.HReste = 20 * 3600;
    f.DValide = QDate(2000, 1, 31);
    r.Demi = "0,14";
    DefinitSepDecimal(",");
    CalculeMontants(r);
    t = QDateTime(QDate(2000, 1, 8), QTime(10, 0, 0)); // a Saturday: allowance at half rate
    Secondes(200, true);
    QList<qint64> secondes;
    for (const JournalConnexion& j : a.journaux)
        secondes << SecondeDuJournal(j);
    EXPECT_EQ(secondes, QList<qint64>({30, 90, 150, 210}));
    const JournalConnexion& dernier = a.journaux.back();
    EXPECT_EQ(FormatHorodatage(QDateTime::fromSecsSinceEpoch(dernier.Debut)), e.DebutConnexion);
    EXPECT_EQ(dernier.Dernier, t.addSecs(-19).toSecsSinceEpoch());
    EXPECT_EQ(dernier.OptTarif, 2);
    // 30 s at the opening, then D = 30 … 210.
    EXPECT_EQ(FormatDuree(dernier.HReste), "19:56:29");
    EXPECT_EQ(dernier.DValide, f.DValide);
    EXPECT_GT(dernier.Prix, Montant());

    Secondes(1, false);
    ASSERT_EQ(a.fermetures.size(), 1u);
    const JournalConnexion& fin = a.fermetures[0].journal;
    EXPECT_EQ(FormatHorodatage(QDateTime::fromSecsSinceEpoch(fin.Dernier)), a.ecritures[0].fin);
    EXPECT_EQ(fin.Prix, a.ecritures[0].prix);
    EXPECT_EQ(fin.HReste, f.HReste);
}

// Under option 3 every charged minute is journaled at once: a crash never loses one.
TEST_F(Banc, JournalAChaqueMinuteFacturee) {
    r.OptTarif = 3;
    r.HrDeb = "08:00";
    r.HrFin = "19:00";
    r.Plein = "0,28";
    r.Demi = "0,14";
    DefinitSepDecimal(",");
    CalculeMontants(r);
    Secondes(185, true);
    QList<qint64> secondes;
    for (const JournalConnexion& j : a.journaux)
        secondes << SecondeDuJournal(j);
    EXPECT_EQ(secondes, QList<qint64>({30, 60, 120, 180}));
    EXPECT_EQ(a.journaux.back().Prix, Montant::Centimes(4 * 28));
    EXPECT_EQ(a.journaux.back().Prix, e.PrixConnexion());
}

// The wall clock set during a connection, by the program, the system or the user, at the
// opening or in the middle: no connected second is added or removed, the record starts
// its duration before its end on the clock as it stands, and each second after the
// setting is priced at the wall clock's time of day.
TEST(HorlogeReglee, NiAjouteNiRetireDeSeconde) {
    struct Cas {
        const char* nom;
        qint64 reglage; // seconds added to the wall clock
        int apres;      // ticks of connection before the setting (1: at the opening)
    };
    const Cas cas[] = {
        {"+5 min a l'ouverture", 300, 1},      {"-5 min a l'ouverture", -300, 1},
        {"+2 jours a l'ouverture", 172800, 1}, {"-2 jours a l'ouverture", -172800, 1},
        {"+5 min au milieu", 300, 200},        {"-5 min au milieu", -300, 200},
        {"+2 jours au milieu", 172800, 200},   {"-2 jours au milieu", -172800, 200}};
    DefinitSepDecimal(",");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Reglages r;
        r.OptTarif = 0;
        r.Base = "0,74";
        r.Plein = "0,28";
        r.Demi = "0,14";
        r.HrDeb = "00:00"; // full rate in the minute after midnight only:
        r.HrFin = "00:00"; // at 10:00 the reduced rate, whatever the day the setting lands on
        CalculeMontants(r);
        EtatComptage f;
        EtatConnexion e;
        RapportFaux a;
        Moniteur m(r, f, e, a);
        HorlogeFausse h(QDateTime(QDate(2000, 1, 8), QTime(10, 0, 0)));
        for (int i = 0; i < 400; ++i) {
            if (i == c.apres) h.Regle(c.reglage);
            m.Tick(h.now(), h.monotonicMs(), true);
            h.t = h.t.addSecs(1);
        }
        EXPECT_EQ(e.DureeConnexion, 30 + 399);
        // 0,74 for the first three minutes, then 0,14 a minute on the other 250 seconds.
        EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(74) + r.DemiSeconde * 250);
        m.Tick(h.now(), h.monotonicMs(), false);
        ASSERT_EQ(a.ecritures.size(), 1u);
        // Ended at the last tick that saw the link, after the seconds priced.
        const QDateTime dernier = h.now().addSecs(-1);
        EXPECT_EQ(a.ecritures[0].duree, 429);
        EXPECT_EQ(a.ecritures[0].fin, FormatHorodatage(dernier));
        EXPECT_EQ(LitHorodatage(a.ecritures[0].debut).secsTo(dernier), 429);
    }
}

// Summer time begins and ends during connections: each real second is priced once, the
// hour the clocks go back is not lost and the hour they skip is not charged.
TEST_F(Banc, ChangementDHeure) {
    FuseauHoraire paris("Europe/Paris");
    r.OptTarif = 0;
    r.Base = "0,74";
    r.Demi = "0,14";
    DefinitSepDecimal(",");
    CalculeMontants(r);
    struct Cas {
        qint64 debut; // seconds since the epoch of the first tick
        const char* fin;
    };
    const Cas cas[] = {
        {972775800, "29/10/2000 03:30:00"}, // 01:30 summer time, three real hours
        {954635400, "02/04/2000 05:30:00"}, // 01:30 winter time, three real hours
    };
    for (const Cas& c : cas) {
        a.ecritures.clear();
        Montant prix;
        for (qint64 s = 0; s <= 3 * 3600 + 1; ++s) {
            const QDateTime tick = QDateTime::fromSecsSinceEpoch(c.debut + s);
            m.Tick(tick, Mono(tick), s <= 3 * 3600);
            if (s > 3 * 3600) break;
            ASSERT_EQ(e.DureeConnexion, 30 + s) << s;
            if (s >= 150) { // D >= 180: the reduced rate of a Sunday, second by second
                EXPECT_EQ(e.PrixConnexion(), prix + r.DemiSeconde) << s;
            }
            prix = e.PrixConnexion();
        }
        ASSERT_EQ(a.ecritures.size(), 1u);
        EXPECT_EQ(a.ecritures[0].fin, c.fin);
        EXPECT_EQ(LitHorodatage(a.ecritures[0].debut).secsTo(LitHorodatage(a.ecritures[0].fin)),
                  3 * 3600 + 30);
    }
}

namespace {

// A connection whose link's counters move by `pas` every second.
struct BancDonnees : Banc {
    CompteursLien compteurs{7, {}};

    BancDonnees() {
        DefinitSepDecimal(",");
        r.ForfaitDonnees = "0,001"; // 1 000 000 bytes
        r.PrixMo = "0,10";
        f.RenouvellementDonnees = QDate(2000, 4, 1);
        CalculeMontants(r);
        f.ResteDonnees = *r.TailleDonnees;
    }
    void Octets(int n, Volumes pas) {
        for (int i = 0; i < n; ++i) {
            compteurs.octets.Recus += pas.Recus;
            compteurs.octets.Envoyes += pas.Envoyes;
            t = t.addSecs(1);
            m.Tick(t, Mono(t), true, compteurs);
        }
    }
};

} // namespace

// Each connected tick takes its step from the allowance, received only or both ways; the
// warnings come once each, at the tick that crosses them; beyond the allowance each Mo
// adds its price to the connection's, journaled and recorded.
TEST_F(BancDonnees, ConsommeAlerteEtFactureAuDela) {
    const struct {
        bool recuesSeules;
        int tick80, tick100; // the ticks (from 1) that cross 80 % and 100 %
        quint64 reste80;
        const char* prix; // after 400 ticks
    } cas[] = {{false, 81, 101, 200'000, "0,30"}, {true, 116, 144, 195'000, "0,18"}};
    for (const auto& c : cas) {
        a.alertesDonnees.clear();
        r.DonneesRecuesSeules = c.recuesSeules;
        f.ResteDonnees = *r.TailleDonnees;
        f.AlerteDonnees = 0;
        const std::vector<std::pair<int, quint64>> attendues = {{80, c.reste80}, {100, 0}};
        // The first reading is the base: 7000 bytes received and 3000 sent a second after it.
        std::vector<int> ticks;
        for (int tick = 1; tick <= 400; ++tick) {
            const size_t avant = a.alertesDonnees.size();
            Octets(1, {7000, 3000});
            if (a.alertesDonnees.size() != avant) ticks.push_back(tick);
        }
        EXPECT_EQ(a.alertesDonnees, attendues) << c.recuesSeules;
        EXPECT_EQ(ticks, (std::vector<int>{c.tick80, c.tick100})) << c.recuesSeules;
        EXPECT_EQ(f.ResteDonnees, 0u);
        EXPECT_EQ(f.AlerteDonnees, 100);
        EXPECT_EQ(FormatMontant(e.PrixConnexion(), ","), c.prix) << c.recuesSeules;
        EXPECT_GT(a.forfaitChange, 0);
        ASSERT_TRUE(a.journaux.back().Donnees);
        EXPECT_EQ(a.journaux.back().Donnees->Alerte, 100);

        Secondes(1, false);
        EXPECT_EQ(FormatMontant(a.fermetures.back().prix, ","), c.prix);
        EXPECT_EQ(a.fermetures.back().journal.Donnees,
                  (DonneesJournal{0, f.RenouvellementDonnees, 100}));
        EXPECT_EQ(e.PrixConnexion(), Montant());
    }
}

// One tick that crosses both thresholds reports both, in order; the next connection of the
// same period reports neither again.
TEST_F(BancDonnees, LesDeuxAlertesDansLeMemeTick) {
    Octets(1, {});
    Octets(1, {1'500'000, 0});
    const std::vector<std::pair<int, quint64>> deux = {{80, 0}, {100, 0}};
    EXPECT_EQ(a.alertesDonnees, deux);
    EXPECT_EQ(e.PrixConnexion(), Montant::Centimes(5)); // 0,5 Mo beyond at 0,10
    Octets(100, {1'000'000, 0});
    Secondes(1, false);
    Octets(50, {1'000'000, 0});
    EXPECT_EQ(a.alertesDonnees, deux);
}

// The price beyond comes from the running total: thousands of small steps that each cost
// a fraction of a unit add up to the exact price of their sum.
TEST_F(BancDonnees, PrixAuDelaExactSurDePetitsPas) {
    r.PrixMo = "0,07";
    CalculeMontants(r);
    f.ResteDonnees = 0;
    Octets(1, {});
    Octets(3000, {333, 0});
    EXPECT_EQ(e.PrixConnexion(), PrixHorsForfait(999'000, Montant::Centimes(7)));
    EXPECT_EQ(FormatMontant(e.PrixConnexion(), ","), "0,07");
}

// A driver's glitch (a step no link carries in a second) empties neither the allowance nor
// the user's purse, even at the dearest Mo the options accept; the steps after it count.
TEST_F(BancDonnees, UnSautDesCompteursNEstPasFacture) {
    r.PrixMo = "999999999999,99";
    CalculeMontants(r);
    Octets(1, {});
    Octets(1, {std::numeric_limits<quint64>::max() / 2, 0});
    EXPECT_EQ(f.ResteDonnees, 1'000'000u);
    EXPECT_EQ(e.VolumeConnexion, (Volumes{0, 0}));
    const Montant avant = e.PrixConnexion();
    Octets(2, {600'000, 1000});
    EXPECT_EQ(e.VolumeConnexion, (Volumes{1'200'000, 2000}));
    EXPECT_EQ(f.ResteDonnees, 0u);
    // 202 000 bytes beyond: 0,202 Mo at the price of a Mo, exact to the unit.
    EXPECT_EQ(e.PrixConnexion() - avant, PrixHorsForfait(202'000, *r.PrixMoMontant));
    EXPECT_LT(e.PrixConnexion(), Montant::Max());
}

// Without an allowance, counters change nothing of the price or of the allowance.
TEST_F(BancDonnees, SansForfaitRienNeChange) {
    r.ForfaitDonnees = "";
    CalculeMontants(r);
    Octets(200, {1'000'000, 1'000'000});
    EXPECT_EQ(e.PrixConnexion(), Montant());
    EXPECT_TRUE(a.alertesDonnees.empty());
    EXPECT_FALSE(a.journaux.back().Donnees);
}

// Idle, the allowance renews at 00:00 of its day (31: the end of February in a leap
// year); connected, a tick past midnight counts its bytes in the new period.
TEST_F(BancDonnees, RenouvellementLe31EnAttenteEtEnConnexion) {
    r.JourDonnees = 31;
    f.RenouvellementDonnees = QDate(2000, 1, 31);
    f.ResteDonnees = 10;
    f.AlerteDonnees = 100;
    t = QDateTime(QDate(2000, 1, 30), QTime(23, 59, 57));
    Secondes(2, false);
    EXPECT_EQ(f.ResteDonnees, 10u);
    const int changes = a.forfaitChange;
    Secondes(1, false); // 00:00:00
    EXPECT_EQ(f.ResteDonnees, 1'000'000u);
    EXPECT_EQ(f.AlerteDonnees, 0);
    EXPECT_EQ(f.RenouvellementDonnees, QDate(2000, 2, 29));
    EXPECT_EQ(a.forfaitChange, changes + 1);

    t = QDateTime(QDate(2000, 2, 28), QTime(23, 59, 0));
    Octets(1, {});
    Octets(58, {10'000, 0}); // to 23:59:59: 580 000 used
    EXPECT_EQ(f.ResteDonnees, 420'000u);
    Octets(1, {10'000, 0}); // 00:00:00 on the 29th
    EXPECT_EQ(f.ResteDonnees, 990'000u);
    EXPECT_EQ(f.RenouvellementDonnees, QDate(2000, 3, 31));
}

// A gap in the ticks (a suspend, a stopped process): the link still up after it, the whole
// gap is priced, each second at its own tariff; found down, the connection ended at the
// tick before the gap. The record lasts exactly what was priced. Prices in 1/6000 of a
// centime: 0,74 the first three minutes, then 0,28 (2800 a second) or 0,14 (1400) a minute.
TEST(TrouDansLesTicks, PriceCommeUneSuiteDeSecondes) {
    FuseauHoraire paris("Europe/Paris");
    DefinitSepDecimal(",");
    constexpr qint64 kBase = 444'000, kPlein = 2800, kDemi = 1400;
    struct Cas {
        const char* nom;
        int option;
        QDateTime ouverture; // the first tick; 300 ticks a second apart, then the gap
        qint64 trou;         // seconds from the last tick before the gap to the one after
        bool lienApres;      // the link seen up by the tick after the gap
        qint64 duree;        // the record's
        qint64 prix;
        QString reste; // the allowance left (option 1)
    };
    const QDate mercredi(2000, 3, 15), dimanche(2000, 4, 30), dimancheOrdinaire(2000, 5, 14);
    // Second d of a connection opened at the tick t ends at t - 30 + d.
    const Cas cas[] = {
        {"1 s", 0, QDateTime(mercredi, QTime(10, 0)), 2, true, 30 + 299 + 2,
         kBase + (331 - 179) * kPlein, ""},
        // 18:29:30 + d: full rate up to 19:00:59 (d = 1889), reduced after.
        {"1 h across 19:00", 0, QDateTime(mercredi, QTime(18, 30)), 3600, true, 3929,
         kBase + (1889 - 179) * kPlein + (3929 - 1889) * kDemi, ""},
        {"1 h, the link gone", 0, QDateTime(mercredi, QTime(18, 30)), 3600, false, 329,
         kBase + (329 - 179) * kPlein, ""},
        // Sunday night, then 1 May (a Monday, a holiday): reduced rate throughout.
        {"10 h to a holiday", 0, QDateTime(dimanche, QTime(22, 0)), 36000, true, 36329,
         kBase + (36329 - 179) * kDemi, ""},
        // The same to an ordinary Monday: full rate from 08:00:00 (d = 36030) on.
        {"10 h to a Monday", 0, QDateTime(dimancheOrdinaire, QTime(22, 0)), 36000, true, 36329,
         kBase + (36030 - 180) * kDemi + (36329 - 36030 + 1) * kPlein, ""},
        // 600 s of allowance: 30 at the opening, then seconds 30 to 599; reduced beyond.
        {"1 h past the allowance", 1, QDateTime(dimanche, QTime(14, 0)), 3600, true, 3929,
         (3929 - 599) * kDemi, "00:00:00"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Reglages r;
        r.OptTarif = c.option;
        r.Base = "0,74";
        r.Plein = "0,28";
        r.Demi = "0,14";
        r.HrDeb = "08:00";
        r.HrFin = "19:00";
        CalculeMontants(r);
        EtatComptage comptage;
        comptage.HReste = 600;
        comptage.DValide = QDate(2000, 12, 30);
        EtatConnexion e;
        RapportFaux a;
        Moniteur m(r, comptage, e, a);
        QDateTime t = c.ouverture;
        for (int i = 0; i < 300; ++i, t = t.addSecs(1))
            m.Tick(t, Mono(t), true);
        const QDateTime avantTrou = t.addSecs(-1), apres = avantTrou.addSecs(c.trou);
        m.Tick(apres, Mono(apres), c.lienApres);
        m.Tick(apres.addSecs(1), Mono(apres.addSecs(1)), false);
        ASSERT_EQ(a.fermetures.size(), 1u);
        const ConnexionFermee& f = a.fermetures[0];
        EXPECT_EQ(f.duree, c.duree);
        EXPECT_EQ(f.prix, Montant::Brut(c.prix));
        EXPECT_EQ(f.debut, c.ouverture.addSecs(-30));
        EXPECT_EQ(a.ecritures[0].fin, FormatHorodatage(c.lienApres ? apres : avantTrou));
        EXPECT_EQ(f.journal.Dernier - f.journal.Debut, c.duree);
        if (!c.reste.isEmpty()) {
            EXPECT_EQ(FormatDuree(comptage.HReste), c.reste);
            EXPECT_EQ(a.epuisements, 1);
        }
    }
}

// Quitting right after a gap in the ticks: with the link up (the caller's probe), the gap
// is priced up to the quit; with the link down, the connection ended at the tick before it.
TEST_F(Banc, ArretApresUnTrouPriceCeQuiEstEnregistre) {
    r.Base = "0,74";
    r.Plein = "0,28";
    r.Demi = "0,14";
    r.HrDeb = "08:00";
    r.HrFin = "19:00";
    DefinitSepDecimal(",");
    CalculeMontants(r); // option 0; at 10:00 on a Wednesday the full rate
    for (const bool lien : {true, false}) {
        SCOPED_TRACE(lien ? "link up" : "link down");
        a.fermetures.clear();
        a.ecritures.clear();
        Secondes(100, true); // D = 30 … 129
        const QDateTime avantTrou = t;
        t = t.addSecs(600);
        e.Connecte = lien;
        ASSERT_TRUE(m.Arret(t, Mono(t)));
        ASSERT_EQ(a.fermetures.size(), 1u);
        const qint64 duree = lien ? 729 : 129;
        EXPECT_EQ(a.fermetures[0].duree, duree);
        // 0,74 for the first three minutes, then 0,28 a minute.
        EXPECT_EQ(a.fermetures[0].prix,
                  Montant::Brut(444'000 + std::max<qint64>(0, duree - 179) * 2800));
        EXPECT_EQ(a.ecritures[0].fin, FormatHorodatage(lien ? t : avantTrou));
        Secondes(1, false);
    }
}

// The metering state as the journal keeps it comes back whole through the settings file: a
// journal read back and put back (RestaureForfait) loads the state the monitor had, to the
// second, the day and the byte.
TEST_F(BancDonnees, LEtatDuJournalRevientParLeFichierDesOptions) {
    r.OptTarif = 2;
    r.Base = "0,74";
    r.Demi = "0,14";
    CalculeMontants(r);
    f.HReste = 20 * 3600;
    f.DValide = QDate(2000, 3, 31);
    t = QDateTime(QDate(2000, 3, 18), QTime(10, 0)); // a Saturday: the allowance is used
    Octets(1, {});
    Octets(90, {9000, 1000});
    ASSERT_EQ(f.AlerteDonnees, 80);
    ASSERT_LT(f.HReste, 20 * 3600);
    const JournalConnexion j = m.Journal(t.toSecsSinceEpoch(), e.DureeConnexion);

    QTemporaryDir dossier;
    Magasin magasin(dossier.filePath("Horavox.ini"));
    ASSERT_TRUE(SauveIni(magasin, r, EtatComptage{}));
    const auto relu = LitJournal(TexteJournal(j));
    ASSERT_TRUE(relu);
    ASSERT_TRUE(RestaureForfait(magasin, *relu));
    Reglages options;
    EtatComptage etat;
    LitIni(Magasin(magasin.Chemin()), options, etat, QDate(2000, 3, 18));
    EXPECT_EQ(etat, f);
}

// The price of the time and the price of the bytes beyond the data allowance are two
// fields, summed only where the price is shown, journaled and recorded: the time is priced
// as on a connection without an allowance, and stays so once the bytes' price has reached
// the largest amount.
TEST_F(BancDonnees, PrixDuTempsEtPrixDesDonneesSepares) {
    r.Base = "0,74";
    r.Plein = "0,28";
    r.Demi = "0,14";
    CalculeMontants(r);
    r.PrixMoMontant = LitMontant("999999999999.99", ".");
    Reglages sansForfait = r;
    sansForfait.ForfaitDonnees.clear();
    CalculeMontants(sansForfait);
    EtatComptage f2;
    EtatConnexion e2;
    RapportFaux a2;
    Moniteur temoin(sansForfait, f2, e2, a2);
    bool sature = false;
    for (int i = 0; i < 400; ++i) {
        compteurs.octets.Recus += 30'000'000;
        t = t.addSecs(1);
        m.Tick(t, Mono(t), true, compteurs);
        temoin.Tick(t, Mono(t), true, compteurs);
        ASSERT_EQ(e.PrixTemps, e2.PrixConnexion()) << i;
        ASSERT_EQ(e.PrixDonnees, PrixHorsForfait(e.VolumeConnexion->Recus > 1'000'000
                                                     ? e.VolumeConnexion->Recus - 1'000'000
                                                     : 0,
                                                 *r.PrixMoMontant))
            << i;
        ASSERT_EQ(e.PrixConnexion(), e.PrixTemps + e.PrixDonnees) << i;
        sature = sature || e.PrixDonnees == Montant::Max();
    }
    EXPECT_TRUE(sature);
    EXPECT_GT(e.PrixTemps, Montant::Centimes(74));
    Secondes(1, false);
    ASSERT_EQ(a.fermetures.size(), 1u);
    EXPECT_EQ(a.fermetures[0].prix, Montant::Max());
}
