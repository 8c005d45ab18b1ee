// The month ahead: the month's and the data allowance's figures so far and at their end,
// worked out by hand, under the Paris time zone and its summer time.
#include "base/dates.h"
#include "core/estimation.h"
#include "core/forfait_donnees.h"
#include "history/historique.h"
#include "mock/horloge.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Enregistrement {
    QDate jour;
    qint64 centimes = 0;
    std::optional<Volumes> volumes{};
};

// The listed rows of those records, as ListeConnexions gives them.
TableConnexions Table(const std::vector<Enregistrement>& enregistrements) {
    TableConnexions t;
    for (const Enregistrement& e : enregistrements) {
        t.Dates.push_back({DateLongue(e.jour), e.jour});
        t.Ajoute(HistoriqueDe(QDateTime(e.jour, QTime(10, 0)), 600, Montant::Centimes(e.centimes)),
                 t.Taille() + 1, qint32(t.Dates.size() - 1));
        t.VolumesLignes.push_back(e.volumes);
    }
    return t;
}

QDateTime Le(int a, int m, int j, QTime h = QTime(0, 0)) {
    return QDateTime(QDate(a, m, j), h);
}

std::optional<qint64> Centimes(const std::optional<Montant>& m) {
    if (!m) return std::nullopt;
    return m->CentimesArrondis();
}

} // namespace

// Months of 28 to 31 days, across both changes of summer time (a naive count of days gives
// 110,71, 3100 and 1016,39 where the real seconds give 110,73, 3096 and 1016,37), halfway
// centimes and bytes, records of another month left out, the connection in progress counted
// by the day it began.
TEST(Estimation, MoisEnCoursEtPrevu) {
    FuseauHoraire paris("Europe/Paris");
    const Montant cinquanteEtUnPeu = Montant::Centimes(50) + Montant::Brut(1);
    const struct Cas {
        const char* nom;
        QDateTime maintenant;
        std::vector<Enregistrement> historique;
        std::optional<ConnexionEnCours> enCours;
        Montant prix;
        Volumes volume;
        std::optional<qint64> prixPrevu; // centimes
        std::optional<quint64> octetsPrevus;
    } cas[] = {
        {"28 jours",
         Le(2001, 2, 8),
         {{QDate(2001, 1, 31), 5000, Volumes{9, 9}},
          {QDate(2001, 2, 1), 300, Volumes{1000, 400}},
          {QDate(2001, 2, 5), 400, Volumes{2000, 100}}},
         std::nullopt,
         Montant::Centimes(700),
         {3000, 500},
         2800,
         14000},
        {"29 jours",
         Le(2004, 2, 8),
         {{QDate(2004, 2, 7), 700, Volumes{600, 100}}},
         std::nullopt,
         Montant::Centimes(700),
         {600, 100},
         2900,
         2900},
        {"30 jours",
         Le(2001, 4, 10),
         {{QDate(2001, 4, 1), 450, std::nullopt}, {QDate(2001, 4, 9), 450, Volumes{900, 0}}},
         std::nullopt,
         Montant::Centimes(900),
         {900, 0},
         3000,
         3000},
        {"31 jours",
         Le(2001, 1, 8),
         {{QDate(2000, 12, 31), 9999, std::nullopt}, {QDate(2001, 1, 2), 100, Volumes{700, 300}}},
         std::nullopt,
         Montant::Centimes(100),
         {700, 300},
         443,
         4429},
        {"une connexion, moitiés arrondies vers le haut",
         Le(2001, 1, 5),
         {{QDate(2001, 1, 3), 2, Volumes{1, 1}}},
         std::nullopt,
         Montant::Centimes(2),
         {1, 1},
         16,
         16},
        {"mois vide",
         Le(2001, 1, 10),
         {{QDate(2000, 12, 20), 1000, Volumes{5, 5}}},
         std::nullopt,
         {},
         {},
         0,
         0},
        {"mois vide avant 3 jours",
         Le(2001, 1, 3, QTime(23, 59, 59)),
         {},
         std::nullopt,
         {},
         {},
         std::nullopt,
         std::nullopt},
        {"avant 3 jours",
         Le(2001, 1, 3, QTime(23, 59, 59)),
         {{QDate(2001, 1, 1), 300, Volumes{10, 0}}},
         std::nullopt,
         Montant::Centimes(300),
         {10, 0},
         std::nullopt,
         std::nullopt},
        {"3 jours tout juste",
         Le(2001, 1, 4),
         {{QDate(2001, 1, 1), 300, Volumes{30, 0}}},
         std::nullopt,
         Montant::Centimes(300),
         {30, 0},
         3100,
         310},
        {"mars, avant l'heure d'été",
         Le(2021, 3, 15),
         {{QDate(2021, 3, 3), 1400, Volumes{1400, 0}}},
         std::nullopt,
         Montant::Centimes(1400),
         {1400, 0},
         3096,
         3096},
        {"mars, après l'heure d'été",
         Le(2021, 3, 29),
         {{QDate(2021, 3, 1), 4000, Volumes{500'000, 0}},
          {QDate(2021, 3, 28), 6000, Volumes{0, 500'000}}},
         std::nullopt,
         Montant::Centimes(10000),
         {500'000, 500'000},
         11073,
         1107303},
        {"octobre, après l'heure d'hiver",
         Le(2021, 10, 31, QTime(12, 0)),
         {{QDate(2021, 10, 31), 100000, std::nullopt}},
         std::nullopt,
         Montant::Centimes(100000),
         {},
         101637,
         0},
        {"connexion en cours",
         Le(2001, 1, 8),
         {{QDate(2001, 1, 2), 100, Volumes{100, 0}}},
         ConnexionEnCours{QDate(2001, 1, 7), cinquanteEtUnPeu, Volumes{50, 50}},
         Montant::Centimes(100) + cinquanteEtUnPeu,
         {150, 50},
         664,
         886},
        {"connexion en cours depuis le mois d'avant",
         Le(2001, 1, 8),
         {{QDate(2001, 1, 2), 100, Volumes{100, 0}}},
         ConnexionEnCours{QDate(2000, 12, 31), Montant::Centimes(50), Volumes{50, 50}},
         Montant::Centimes(100),
         {100, 0},
         443,
         443},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const EstimationMois m = Estime(Table(c.historique), c.enCours, c.maintenant, {}).Mois;
        EXPECT_EQ(m.Debut, QDate(c.maintenant.date().year(), c.maintenant.date().month(), 1));
        EXPECT_EQ(m.Prix, c.prix);
        EXPECT_EQ(m.Volume, c.volume);
        EXPECT_EQ(Centimes(m.PrixPrevu), c.prixPrevu);
        EXPECT_EQ(m.OctetsPrevus, c.octetsPrevus);
    }
}

// The allowance's period from renewal to renewal (the 31st on the last day of a shorter
// month), the bytes it counts, the estimate at the renewal and the day it runs out.
TEST(Estimation, ForfaitDeDonnees) {
    FuseauHoraire paris("Europe/Paris");
    const std::vector<Enregistrement> avril = {{QDate(2001, 4, 4), 0, Volumes{5000, 0}},
                                               {QDate(2001, 4, 5), 0, Volumes{800, 200}},
                                               {QDate(2001, 4, 10), 0, Volumes{1500, 500}}};
    const struct Cas {
        const char* nom;
        int jour;
        quint64 taille;
        bool recuesSeules;
        QDateTime maintenant;
        std::vector<Enregistrement> historique;
        std::optional<ConnexionEnCours> enCours;
        QDate debut, renouvellement;
        quint64 utilise;
        std::optional<quint64> prevu;
        std::optional<QDate> epuisement;
    } cas[] = {
        // 3000 bytes in 6 days of 30: 10 000 reached after 20 days.
        {"épuisé avant le renouvellement", 5, 10'000, false, Le(2001, 4, 11), avril, std::nullopt,
         QDate(2001, 4, 5), QDate(2001, 5, 5), 3000, 15'000, QDate(2001, 4, 25)},
        {"la veille au soir", 5, 10'000, false, Le(2001, 4, 11), avril,
         ConnexionEnCours{QDate(2001, 4, 10), {}, Volumes{0, 1}}, QDate(2001, 4, 5),
         QDate(2001, 5, 5), 3001, 15'005, QDate(2001, 4, 24)},
        // 2300 bytes received in 6 days: 10 000 after 26 days and 2 hours.
        {"reçus seulement", 5, 10'000, true, Le(2001, 4, 11), avril, std::nullopt,
         QDate(2001, 4, 5), QDate(2001, 5, 5), 2300, 11'500, QDate(2001, 5, 1)},
        {"tout juste au renouvellement", 5, 15'000, false, Le(2001, 4, 11), avril, std::nullopt,
         QDate(2001, 4, 5), QDate(2001, 5, 5), 3000, 15'000, std::nullopt},
        {"au-delà du renouvellement", 5, 20'000, false, Le(2001, 4, 11), avril, std::nullopt,
         QDate(2001, 4, 5), QDate(2001, 5, 5), 3000, 15'000, std::nullopt},
        {"déjà épuisé", 5, 2000, false, Le(2001, 4, 11), avril, std::nullopt, QDate(2001, 4, 5),
         QDate(2001, 5, 5), 3000, 15'000, std::nullopt},
        {"avant 3 jours",
         5,
         1000,
         false,
         Le(2001, 4, 7, QTime(23, 59, 59)),
         {avril[0], avril[1]},
         std::nullopt,
         QDate(2001, 4, 5),
         QDate(2001, 5, 5),
         1000,
         std::nullopt,
         std::nullopt},
        {"connexion en cours", 5, 100'000, false, Le(2001, 4, 11), avril,
         ConnexionEnCours{QDate(2001, 4, 11), Montant::Centimes(5), Volumes{2000, 1000}},
         QDate(2001, 4, 5), QDate(2001, 5, 5), 6000, 30'000, std::nullopt},
        // 28 days from the 31st of January; 1050 bytes in 10 days and a half.
        {"le 31, en février",
         31,
         5000,
         false,
         Le(2001, 2, 10, QTime(12, 0)),
         {{QDate(2001, 1, 30), 0, Volumes{7, 0}}, {QDate(2001, 1, 31), 0, Volumes{1050, 0}}},
         std::nullopt,
         QDate(2001, 1, 31),
         QDate(2001, 2, 28),
         1050,
         2800,
         std::nullopt},
        // 31 days less the hour of summer time from the 28th of February.
        {"le 31, en mars",
         31,
         5000,
         false,
         Le(2001, 3, 10),
         {{QDate(2001, 2, 27), 0, Volumes{7, 0}}, {QDate(2001, 2, 28), 0, Volumes{1000, 0}}},
         std::nullopt,
         QDate(2001, 2, 28),
         QDate(2001, 3, 31),
         1000,
         3096,
         std::nullopt},
        {"le 31, le jour du renouvellement",
         31,
         5000,
         false,
         Le(2001, 2, 28, QTime(12, 0)),
         {{QDate(2001, 2, 27), 0, Volumes{7, 0}}, {QDate(2001, 2, 28), 0, Volumes{1000, 0}}},
         std::nullopt,
         QDate(2001, 2, 28),
         QDate(2001, 3, 31),
         1000,
         std::nullopt,
         std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Reglages r;
        r.TailleDonnees = c.taille;
        r.JourDonnees = c.jour;
        r.DonneesRecuesSeules = c.recuesSeules;
        const std::optional<EstimationForfait> f =
            Estime(Table(c.historique), c.enCours, c.maintenant, r).Forfait;
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Debut, c.debut);
        EXPECT_EQ(f->Renouvellement, c.renouvellement);
        EXPECT_EQ(f->Utilise, c.utilise);
        EXPECT_EQ(f->Prevu, c.prevu);
        EXPECT_EQ(f->Epuisement, c.epuisement);
    }
}

// Without an allowance, the month alone; the records to read begin with the month or the
// allowance's period, whichever is first.
TEST(Estimation, SansForfaitEtPremierJourALire) {
    FuseauHoraire paris("Europe/Paris");
    Reglages r;
    EXPECT_FALSE(Estime({}, std::nullopt, Le(2001, 4, 11), r).Forfait);
    EXPECT_EQ(DebutEstimations(Le(2001, 4, 11), r), QDate(2001, 4, 1));
    r.TailleDonnees = 1000;
    r.JourDonnees = 20;
    EXPECT_EQ(DebutEstimations(Le(2001, 4, 11), r), QDate(2001, 3, 20));
    EXPECT_EQ(DebutEstimations(Le(2001, 4, 25), r), QDate(2001, 4, 1));
}

// The period's first day: this month's renewal once it has come, else last month's, on the
// last day of a month shorter than the renewal day.
TEST(Estimation, DernierRenouvellement) {
    const struct {
        QDate jour;
        int jourMois;
        QDate attendu;
    } cas[] = {
        {QDate(2001, 1, 1), 1, QDate(2001, 1, 1)},    {QDate(2001, 1, 10), 15, QDate(2000, 12, 15)},
        {QDate(2001, 1, 15), 15, QDate(2001, 1, 15)}, {QDate(2001, 2, 27), 31, QDate(2001, 1, 31)},
        {QDate(2001, 2, 28), 31, QDate(2001, 2, 28)}, {QDate(2001, 3, 30), 31, QDate(2001, 2, 28)},
        {QDate(2004, 3, 15), 30, QDate(2004, 2, 29)}, {QDate(2001, 3, 31), 31, QDate(2001, 3, 31)}};
    for (const auto& c : cas) {
        EXPECT_EQ(DernierRenouvellement(c.jour, c.jourMois), c.attendu)
            << c.jour.toString(Qt::ISODate).toStdString() << ' ' << c.jourMois;
        // The period ends at the next renewal, which begins the next one.
        const QDate suivant = ProchainRenouvellement(c.jour, c.jourMois);
        EXPECT_EQ(DernierRenouvellement(suivant, c.jourMois), suivant);
        EXPECT_EQ(DernierRenouvellement(suivant.addDays(-1), c.jourMois), c.attendu);
    }
}

// What the bilan's chart stacks on the current bars: the month's estimate less its price so
// far, and today's share of it at the month's pace, spread over the seconds left. April has
// 30 days: 22,60 F in 10 days make 67,80 F, 45,20 F more in 20 days, 2,26 F of them today;
// at 18:00, 63,07 F, 40,47 F in 19,25 days, 0,53 F in the 6 hours left. October 25th has 25
// hours: 7,04 F in 169 hours, 1,04 F of them that day (a count of 24-hour days gives 1,01).
TEST(Estimation, ResteDuMoisEtDuJour) {
    FuseauHoraire paris("Europe/Paris");
    const struct Cas {
        const char* nom;
        QDateTime maintenant;
        qint64 centimes;                                // the month's records so far
        std::optional<std::pair<qint64, qint64>> reste; // the month's and the day's, centimes
    } cas[] = {
        {"avril, le 11", Le(2026, 4, 11), 2260, std::pair{4520, 226}},
        {"avril, le 11 à 18 h", Le(2026, 4, 11, QTime(18, 0)), 2260, std::pair{4047, 53}},
        {"dernier jour", Le(2026, 4, 30, QTime(12, 0)), 2260, std::pair{38, 38}},
        {"heure d'hiver", Le(2026, 10, 25), 2400, std::pair{704, 104}},
        {"rien ce mois", Le(2026, 4, 20), 0, std::pair{0, 0}},
        {"avant trois jours", Le(2026, 4, 3, QTime(23, 59, 59)), 2260, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QDate premier(c.maintenant.date().year(), c.maintenant.date().month(), 1);
        const TableConnexions t = Table({{premier, c.centimes}, {premier.addDays(-1), 9999}});
        const Estimations e = Estime(t, std::nullopt, c.maintenant, Reglages{});
        const std::optional<ResteAttendu> r = ResteDuMois(e.Mois, c.maintenant);
        ASSERT_EQ(r.has_value(), c.reste.has_value());
        if (!r) continue;
        EXPECT_EQ(r->Jour, c.maintenant.date());
        EXPECT_EQ(r->Mois.CentimesArrondis(), c.reste->first);
        EXPECT_EQ(r->Journee.CentimesArrondis(), c.reste->second);
    }
}
