// The monthly data allowance's rule, alone.
#include "base/dates.h"
#include "core/forfait_donnees.h"
#include "settings/catalogue.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The options of an allowance with its state, side by side.
struct ForfaitEtEtat : Reglages, EtatComptage {};

// An allowance of `go` Go, full, renewed on day `jour`, dated to renew on `prochain`.
ForfaitEtEtat Forfait(const QString& go, int jour = 1, const QDate& prochain = {}) {
    ForfaitEtEtat r;
    r.ForfaitDonnees = go;
    r.JourDonnees = jour;
    r.PrixMo = "0,05";
    CalculeMontants(r);
    r.ResteDonnees = r.TailleDonnees.value_or(0);
    r.RenouvellementDonnees = prochain;
    return r;
}

} // namespace

TEST(ForfaitDonnees, TailleLueDuTexte) {
    const struct {
        const char* texte;
        std::optional<quint64> octets;
    } cas[] = {{"", std::nullopt},
               {"  ", std::nullopt},
               {"beaucoup", std::nullopt},
               {"-1", std::nullopt},
               {"1,5,2", std::nullopt},
               {"2000000", std::nullopt},
               {"0", 0},
               {"1", 1'000'000'000},
               {"2,5", 2'500'000'000},
               {"0.3", 300'000'000},
               {" 1,1 ", 1'100'000'000},
               {"0,000000001", 1},
               {"1000000", 1'000'000'000'000'000}};
    for (const auto& c : cas)
        EXPECT_EQ(TailleForfaitDonnees(c.texte), c.octets) << c.texte;
}

TEST(ForfaitDonnees, OctetsDecomptesSelonLeSens) {
    const Volumes pas{700, 300};
    EXPECT_EQ(OctetsDecomptes(pas, false), 1000u);
    EXPECT_EQ(OctetsDecomptes(pas, true), 700u);
    EXPECT_EQ(OctetsDecomptes({}, false), 0u);
}

// Each step is taken from what is left; what it cannot cover is beyond.
TEST(ForfaitDonnees, ConsommationEtDepassement) {
    ForfaitEtEtat r = Forfait("0,000001"); // 1000 bytes
    const struct {
        quint64 pas, reste, au_dela;
    } etapes[] = {{0, 1000, 0}, {400, 600, 0}, {600, 0, 0}, {1, 0, 1}, {250, 0, 250}};
    for (const auto& e : etapes) {
        EXPECT_EQ(ConsommeDonnees(r, r, e.pas), e.au_dela) << e.pas;
        EXPECT_EQ(r.ResteDonnees, e.reste) << e.pas;
    }
    r = Forfait("0,000001");
    EXPECT_EQ(ConsommeDonnees(r, r, 1500), 500u); // one step over the edge
    EXPECT_EQ(r.ResteDonnees, 0u);
}

// Without an allowance nothing is taken and nothing is beyond; an allowance of 0 has
// everything beyond it; garbage is no allowance.
TEST(ForfaitDonnees, ForfaitVideNulOuIllisible) {
    for (const char* go : {"", "n'importe quoi"}) {
        ForfaitEtEtat r = Forfait(go);
        EXPECT_FALSE(r.TailleDonnees) << go;
        EXPECT_EQ(ConsommeDonnees(r, r, 5000), 0u) << go;
        EXPECT_TRUE(AlertesDonneesDues(r, r).empty()) << go;
        EXPECT_FALSE(RenouvelleDonnees(QDate(2027, 1, 1), r, r)) << go;
        EXPECT_FALSE(r.RenouvellementDonnees.isValid()) << go;
    }
    ForfaitEtEtat zero = Forfait("0");
    EXPECT_EQ(ConsommeDonnees(zero, zero, 5000), 5000u);
    EXPECT_TRUE(AlertesDonneesDues(zero, zero).empty());
}

// 80 % and 100 % are each due once a period, both at once when one step crosses both,
// with the exact edges.
TEST(ForfaitDonnees, AlertesUneFoisChacune) {
    const struct {
        std::vector<quint64> pas;
        std::vector<std::vector<int>> dues;
    } cas[] = {
        {{799, 1, 1, 199, 1, 5}, {{}, {80}, {}, {100}, {}, {}}},
        {{1000}, {{80, 100}}},
        {{2000, 10}, {{80, 100}, {}}},
        {{500, 299, 200}, {{}, {}, {80}}},
        {{800}, {{80}}},
    };
    for (const auto& c : cas) {
        ForfaitEtEtat r = Forfait("0,000001"); // 1000 bytes
        for (size_t i = 0; i < c.pas.size(); ++i) {
            ConsommeDonnees(r, r, c.pas[i]);
            EXPECT_EQ(AlertesDonneesDues(r, r), c.dues[i]) << "pas " << i;
        }
    }
    // Given before a restart: the state read back says so.
    ForfaitEtEtat r = Forfait("0,000001");
    r.AlerteDonnees = 80;
    ConsommeDonnees(r, r, 900);
    EXPECT_TRUE(AlertesDonneesDues(r, r).empty());
}

TEST(ForfaitDonnees, ProchainRenouvellementAuDernierJourDesMoisCourts) {
    const struct {
        QDate jour;
        int jourMois;
        QDate attendu;
    } cas[] = {
        {QDate(2027, 1, 31), 31, QDate(2027, 2, 28)}, {QDate(2027, 2, 28), 31, QDate(2027, 3, 31)},
        {QDate(2028, 1, 31), 31, QDate(2028, 2, 29)}, {QDate(2028, 2, 29), 31, QDate(2028, 3, 31)},
        {QDate(2027, 3, 31), 31, QDate(2027, 4, 30)}, {QDate(2027, 4, 30), 31, QDate(2027, 5, 31)},
        {QDate(2027, 4, 29), 31, QDate(2027, 4, 30)}, {QDate(2027, 4, 30), 30, QDate(2027, 5, 30)},
        {QDate(2027, 12, 1), 1, QDate(2028, 1, 1)},   {QDate(2027, 12, 31), 1, QDate(2028, 1, 1)},
        {QDate(2027, 3, 14), 15, QDate(2027, 3, 15)}, {QDate(2027, 3, 15), 15, QDate(2027, 4, 15)},
        {QDate(2027, 2, 10), 29, QDate(2027, 2, 28)},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ProchainRenouvellement(c.jour, c.jourMois), c.attendu)
            << c.jour.toString().toStdString() << " jour " << c.jourMois;
}

// The allowance renews on its date, not the day before; renewed, it is full again, its
// warnings re-armed, its next date a month on (31 → 28 February → 31 March).
TEST(ForfaitDonnees, RenouvellementLe31) {
    ForfaitEtEtat r = Forfait("0,000001", 31, QDate(2027, 1, 31));
    ConsommeDonnees(r, r, 1000);
    AlertesDonneesDues(r, r);
    EXPECT_FALSE(RenouvelleDonnees(QDate(2027, 1, 30), r, r));
    EXPECT_EQ(r.ResteDonnees, 0u);
    const struct {
        QDate jour;
        QDate suivante;
    } suite[] = {{QDate(2027, 1, 31), QDate(2027, 2, 28)},
                 {QDate(2027, 2, 28), QDate(2027, 3, 31)},
                 {QDate(2027, 3, 31), QDate(2027, 4, 30)}};
    for (const auto& s : suite) {
        ConsommeDonnees(r, r, 1000);
        r.AlerteDonnees = 100;
        EXPECT_TRUE(RenouvelleDonnees(s.jour, r, r));
        EXPECT_EQ(r.ResteDonnees, 1000u);
        EXPECT_EQ(r.AlerteDonnees, 0);
        EXPECT_EQ(r.RenouvellementDonnees, s.suivante);
        EXPECT_FALSE(RenouvelleDonnees(s.jour, r, r)); // once a day
    }
}

// An allowance not dated yet is dated without a refill; one left behind by months of
// sleep renews once, to the next date after today.
TEST(ForfaitDonnees, DateManquanteOuDepassee) {
    ForfaitEtEtat r = Forfait("1", 10);
    r.ResteDonnees = 123;
    EXPECT_TRUE(RenouvelleDonnees(QDate(2027, 3, 15), r, r));
    EXPECT_EQ(r.RenouvellementDonnees, QDate(2027, 4, 10));
    EXPECT_EQ(r.ResteDonnees, 123u);

    r.RenouvellementDonnees = QDate(2026, 11, 10);
    EXPECT_TRUE(RenouvelleDonnees(QDate(2027, 3, 15), r, r));
    EXPECT_EQ(r.RenouvellementDonnees, QDate(2027, 4, 10));
    EXPECT_EQ(r.ResteDonnees, 1'000'000'000u);
}

// The price beyond is exact to the unit of Montant whatever the steps: from the running
// total, a thousand steps of 1234 bytes at 0,05 the Mo cost what 1 234 000 bytes cost.
TEST(ForfaitDonnees, PrixHorsForfaitExactAuCentime) {
    const Montant cinq = Montant::Centimes(5);
    EXPECT_EQ(PrixHorsForfait(0, cinq), Montant());
    EXPECT_EQ(PrixHorsForfait(1'000'000, cinq), cinq);
    EXPECT_EQ(PrixHorsForfait(2'500'000, Montant::Centimes(10)), Montant::Centimes(25));
    EXPECT_EQ(PrixHorsForfait(1'000'000'000'000, Montant::Centimes(9999)),
              Montant::Centimes(9999) * 1'000'000);
    // 100 000 bytes at 0,05: half a centime, rounded up where shown.
    EXPECT_EQ(PrixHorsForfait(100'000, cinq).CentimesArrondis(), 1);

    quint64 total = 0;
    Montant somme;
    for (int i = 0; i < 1000; ++i) {
        total += 1234;
        somme = PrixHorsForfait(total, cinq);
    }
    EXPECT_EQ(somme, PrixHorsForfait(1'234'000, cinq));
    EXPECT_EQ(FormatMontant(somme, ","), "0,06"); // 1,234 Mo × 0,05 = 0,0617
}

// At the limits: the dearest Mo the options accept, the largest allowance (a million Go),
// the largest step a tick counts (10 Gbit/s for two seconds) and the 64-bit counters' end.
// Exact while the price fits in an amount, the largest amount beyond.
TEST(ForfaitDonnees, PrixHorsForfaitAuxLimites) {
    const Montant cher = *LitMontant("999999999999.99", "."), unite = Montant::Brut(1);
    const Montant centime = Montant::Centimes(1);
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    constexpr quint64 kForfaitMax = quint64(kGoMax) * 1'000'000'000, kPasMax = 2'500'000'000;
    const struct {
        const char* nom;
        quint64 octets;
        Montant prixMo, attendu;
    } cas[] = {
        {"un Mo au plus cher", 1'000'000, cher, cher},
        {"15 Mo au plus cher", 15'000'000, cher, cher * 15},
        {"16 Mo au plus cher : au-delà", 16'000'000, cher, Montant::Max()},
        {"le plus grand pas", kPasMax, centime, centime * 2500},
        {"le plus grand pas au plus cher", kPasMax, cher, Montant::Max()},
        {"le plus grand forfait", kForfaitMax, centime, centime * 1'000'000'000},
        {"le plus grand forfait au plus cher", kForfaitMax, cher, Montant::Max()},
        {"bout des 64 bits à l'unité", kMax, unite, Montant::Brut(18'446'744'073'710)},
        {"bout des 64 bits au plus cher", kMax, cher, Montant::Max()},
        {"bout des 64 bits gratuits", kMax, Montant(), Montant()},
    };
    for (const auto& c : cas)
        EXPECT_EQ(PrixHorsForfait(c.octets, c.prixMo), c.attendu) << c.nom;
    EXPECT_FALSE(FormatMontant(Montant::Max(), ",").isEmpty());
}
