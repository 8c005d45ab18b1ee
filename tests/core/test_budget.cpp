// The monthly budget: its period, what it has cost, the estimate at the period's end and
// the warnings each given once a period, worked out by hand (UTC: every day 86 400 s).
#include "base/dates.h"
#include "base/generale.h"
#include "core/budget.h"
#include "history/historique.h"
#include "mock/horloge.h"
#include "mock/langue.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds a local date and time, midnight by default. Under the UTC zone set by the test, a day is
// exactly 86 400 seconds, so elapsed fractions such as 15,5 days come straight from these
// instants.
QDateTime Le(int a, int m, int j, QTime h = QTime(0, 0)) {
    return QDateTime(QDate(a, m, j), h);
}

// Compares an optional amount as rounded centimes, so an estimate of 1806,45 centimes matches
// 1806. An absent estimate stays absent rather than becoming zero.
std::optional<qint64> Centimes(const std::optional<Montant>& m) {
    if (!m) return std::nullopt;
    return m->CentimesArrondis();
}

// Sets the budget as the user types it and its renewal day. MontantBudget, which the test reads,
// is derived from that text by CalculeMontants.
Reglages Budget(const char* texte, int jour) {
    Reglages r;
    r.Budget = texte;
    r.JourBudget = jour;
    CalculeMontants(r);
    return r;
}

} // namespace

TEST(Budget, PeriodeEstimationEtAlertes) {
    FuseauHoraire utc("UTC");
    // Typed amounts and the French warning texts use the comma as their decimal separator.
    DefinitSepDecimal(",");
    // An invalid date stands for a period in which no warning has been recorded yet.
    const QDate rien;
    const struct Cas {
        const char* nom;
        int jour;           // the renewal day
        const char* budget; // the amount typed
        qint64 depense;     // centimes
        QDateTime maintenant;
        // The warning level already given before the call (0, 1, 80 or 100 in these cases), and
        // the period it belongs to.
        int alerteAvant;
        QDate periodeAvant;
        QDate debut, fin;
        // An empty value means no estimate is given, as when fewer than 3 days of the period have
        // passed. Example: 1400 centimes in the 14 days from 1 to 15 February 2024, over 29 days,
        // gives 1400 × 29 / 14 = 2900.
        std::optional<qint64> prevu; // centimes
        // The day the budget would be reached at the current pace. Example: 2000 centimes in the
        // 10 days from 15 January give 45 F after 4500 / 2000 × 10 = 22,5 days, which is 6
        // February at noon.
        std::optional<QDate> depassement;
        // The warnings due, in order: 80 and 100 for the spent shares, and 1 where only the
        // estimated overrun is due. In "pas d'avance passé 80 %", 1 is absent once 80 % is spent,
        // even though an overrun date exists. In "au rythme, une fois" it is given only once per
        // period.
        std::vector<int> dues;
        // In "le 31 en avril" this drops back to 0, because the period changed from 31 March to 30
        // April even though 100 had been given.
        int alerteApres;
    } cas[] = {
        // 28 days from the 31st of January (February's last day ends it), 15,5 elapsed.
        {"le 31 en février",
         31,
         "45",
         1000,
         Le(2026, 2, 15, QTime(12, 0)),
         0,
         QDate(2026, 1, 31),
         QDate(2026, 1, 31),
         QDate(2026, 2, 28),
         1806,
         {},
         {},
         0},
        // April's last day opens the period to the 31st of May: a new period, nothing given.
        {"le 31 en avril",
         31,
         "45",
         0,
         Le(2026, 4, 30),
         100,
         QDate(2026, 3, 31),
         QDate(2026, 4, 30),
         QDate(2026, 5, 31),
         {},
         {},
         {},
         0},
        {"29 jours",
         1,
         "45",
         1400,
         Le(2024, 2, 15),
         0,
         rien,
         QDate(2024, 2, 1),
         QDate(2024, 3, 1),
         2900,
         {},
         {},
         0},
        {"30 jours",
         1,
         "45",
         1500,
         Le(2026, 4, 16),
         0,
         rien,
         QDate(2026, 4, 1),
         QDate(2026, 5, 1),
         3000,
         {},
         {},
         0},
        {"31 jours",
         1,
         "45",
         1550,
         Le(2026, 1, 16, QTime(12, 0)),
         0,
         rien,
         QDate(2026, 1, 1),
         QDate(2026, 2, 1),
         3100,
         {},
         {},
         0},
        {"à cheval sur deux mois",
         15,
         "45",
         2000,
         Le(2026, 2, 2),
         0,
         rien,
         QDate(2026, 1, 15),
         QDate(2026, 2, 15),
         3444,
         {},
         {},
         0},
        // 30 days of 31: just under 80 % and an estimate under the budget, then just at 80 %.
        {"juste sous 80 %",
         1,
         "45",
         3599,
         Le(2026, 3, 31),
         0,
         rien,
         QDate(2026, 3, 1),
         QDate(2026, 4, 1),
         3719,
         {},
         {},
         0},
        {"80 % juste",
         1,
         "45",
         3600,
         Le(2026, 3, 31),
         0,
         rien,
         QDate(2026, 3, 1),
         QDate(2026, 4, 1),
         3720,
         {},
         {80},
         80},
        {"le budget juste, pas au-delà",
         1,
         "45",
         4500,
         Le(2026, 3, 31),
         80,
         QDate(2026, 3, 1),
         QDate(2026, 3, 1),
         QDate(2026, 4, 1),
         4650,
         {},
         {},
         80},
        {"un centime au-delà",
         1,
         "45",
         4501,
         Le(2026, 3, 31),
         80,
         QDate(2026, 3, 1),
         QDate(2026, 3, 1),
         QDate(2026, 4, 1),
         4651,
         {},
         {100},
         100},
        {"les deux d'un coup",
         1,
         "45",
         4600,
         Le(2026, 3, 31),
         0,
         rien,
         QDate(2026, 3, 1),
         QDate(2026, 4, 1),
         4753,
         {},
         {80, 100},
         100},
        // 20 F in 10 days of 28 gives 56 F; 45 F are reached 22,5 days in: the 23rd.
        {"au rythme, avant 80 %",
         1,
         "45",
         2000,
         Le(2026, 2, 11),
         0,
         rien,
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         5600,
         QDate(2026, 2, 23),
         {1},
         1},
        {"au rythme, une fois",
         1,
         "45",
         2500,
         Le(2026, 2, 12),
         1,
         QDate(2026, 2, 1),
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         6364,
         QDate(2026, 2, 20),
         {},
         1},
        {"80 % après l'avance",
         1,
         "45",
         3600,
         Le(2026, 2, 14),
         1,
         QDate(2026, 2, 1),
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         7754,
         QDate(2026, 2, 17),
         {80},
         80},
        {"pas d'avance passé 80 %",
         1,
         "45",
         3700,
         Le(2026, 2, 11),
         0,
         rien,
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         10360,
         QDate(2026, 2, 13),
         {80},
         80},
        // None before 3 days: a second short, then exactly 3 days (reached 4,5 days in).
        {"2 j 23:59:59",
         1,
         "45",
         3000,
         Le(2026, 2, 3, QTime(23, 59, 59)),
         0,
         rien,
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         {},
         {},
         {},
         0},
        {"3 jours",
         1,
         "45",
         3000,
         Le(2026, 2, 4),
         0,
         rien,
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         28000,
         QDate(2026, 2, 5),
         {1},
         1},
        // Reached on the 6th of February, in the period's second month.
        {"dépassé le mois suivant",
         15,
         "45",
         2000,
         Le(2026, 1, 25),
         0,
         rien,
         QDate(2026, 1, 15),
         QDate(2026, 2, 15),
         6200,
         QDate(2026, 2, 6),
         {1},
         1},
        {"nouvelle période",
         1,
         "45",
         2000,
         Le(2026, 2, 11),
         100,
         QDate(2026, 1, 1),
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         5600,
         QDate(2026, 2, 23),
         {1},
         1},
        {"même période, déjà dépassé",
         1,
         "45",
         9000,
         Le(2026, 2, 11),
         100,
         QDate(2026, 2, 1),
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         25200,
         {},
         {},
         100},
        {"pas de budget",
         1,
         "",
         9000,
         Le(2026, 2, 11),
         0,
         rien,
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         25200,
         {},
         {},
         0},
        {"budget de 0",
         1,
         "0",
         9000,
         Le(2026, 2, 11),
         0,
         rien,
         QDate(2026, 2, 1),
         QDate(2026, 3, 1),
         25200,
         {},
         {},
         0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Reglages r = Budget(c.budget, c.jour);
        // Without a budget a default amount is passed, so the period and the estimate are still
        // computed and checked.
        const SituationBudget s = SituationDe(r.MontantBudget.value_or(Montant()), c.jour,
                                              Montant::Centimes(c.depense), c.maintenant);
        EXPECT_EQ(s.Debut, c.debut);
        EXPECT_EQ(s.Fin, c.fin);
        EXPECT_EQ(Centimes(s.Prevu), c.prevu);
        // The overrun date is checked only when a budget exists; the "pas de budget" cases leave
        // it unchecked.
        if (r.MontantBudget) {
            EXPECT_EQ(s.Depassement, c.depassement);
        }
        EtatComptage e;
        e.AlerteBudget = c.alerteAvant;
        e.PeriodeBudget = c.periodeAvant;
        // AlertesBudgetDues both returns the warnings and records the new level and period in e,
        // which is why the assertions below can read them.
        EXPECT_EQ(AlertesBudgetDues(r, s, e), c.dues);
        EXPECT_EQ(e.AlerteBudget, c.alerteApres);
        // The period is stored only when there is a budget. Without one, e keeps the invalid date
        // it started with.
        EXPECT_EQ(e.PeriodeBudget, r.MontantBudget ? c.debut : c.periodeAvant);
        // Asked again at once, nothing more.
        EXPECT_TRUE(AlertesBudgetDues(r, s, e).empty());
    }
}

TEST(Budget, Textes) {
    DefinitSepDecimal(",");
    const Montant budget = Montant::Centimes(4500);
    SituationBudget s;
    s.Depense = Montant::Centimes(3600);
    // The French text puts a no-break space before the percent sign. Amounts are shown with two
    // decimals and the comma separator.
    EXPECT_EQ(TexteAlerteBudget(kBudget80, s, budget, "F"),
              "80\u00a0% du budget mensuel est dépensé : 36,00 F sur 45,00 F.");
    s.Depense = Montant::Centimes(4520);
    EXPECT_EQ(TexteAlerteBudget(kBudget100, s, budget, "€"),
              "Le budget mensuel est dépassé : 45,20 € sur 45,00 €.");
    s.Depassement = QDate(2026, 2, 19);
    EXPECT_EQ(TexteAlerteBudget(kBudgetRythme, s, budget, "F"),
              "À ce rythme, le budget du mois sera dépassé le 19.");
    // The first day of a month is written as an ordinal, 1er; any other day is written as its
    // plain number, as on the 19th above.
    s.Depassement = QDate(2026, 3, 1);
    EXPECT_EQ(TexteAlerteBudget(kBudgetRythme, s, budget, "F"),
              "À ce rythme, le budget du mois sera dépassé le 1er.");
}

// The same warnings in English, the day of the month as an English ordinal.
TEST(Budget, TextesEnAnglais) {
    int argc = 1;
    char nom[] = "horavox";
    char* argv[] = {nom, nullptr};
    // An application object is made before the English texts are set up. argv ends with a null
    // pointer, as a C argument vector does.
    QCoreApplication app(argc, argv);
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    // English writes amounts with a point. The comma is restored at the end so the French tests
    // that follow still see their separator.
    DefinitSepDecimal(".");
    const Montant budget = Montant::Centimes(4500);
    struct Cas {
        int alerte;
        qint64 depense;
        std::optional<QDate> depassement;
        const char* attendu;
    };
    for (const Cas& c : std::vector<Cas>{
             {kBudget80, 3600, {}, "80% of the monthly budget spent: 36.00 F of 45.00 F."},
             {kBudget100, 4520, {}, "Monthly budget exceeded: 45.20 F of 45.00 F."},
             {kBudgetRythme, 2000, {}, "At this rate, the monthly budget will be exceeded."},
             {kBudgetRythme, 2000, QDate(2026, 3, 1),
              "At this rate, the monthly budget will be exceeded on the 1st."},
             {kBudgetRythme, 2000, QDate(2026, 3, 2), "… on the 2nd."},
             {kBudgetRythme, 2000, QDate(2026, 3, 3), "… on the 3rd."},
             {kBudgetRythme, 2000, QDate(2026, 3, 11), "… on the 11th."},
             {kBudgetRythme, 2000, QDate(2026, 3, 12), "… on the 12th."},
             {kBudgetRythme, 2000, QDate(2026, 3, 13), "… on the 13th."},
             {kBudgetRythme, 2000, QDate(2026, 3, 19), "… on the 19th."},
             {kBudgetRythme, 2000, QDate(2026, 3, 21), "… on the 21st."},
             {kBudgetRythme, 2000, QDate(2026, 3, 22), "… on the 22nd."},
             {kBudgetRythme, 2000, QDate(2026, 3, 23), "… on the 23rd."},
             {kBudgetRythme, 2000, QDate(2026, 3, 31), "… on the 31st."},
         }) {
        SituationBudget s;
        s.Depense = Montant::Centimes(c.depense);
        s.Depassement = c.depassement;
        QString attendu = QString::fromUtf8(c.attendu);
        // A case starting with the ellipsis stands for the full sentence, with the ellipsis
        // replaced by that sentence's opening words.
        if (attendu.startsWith(u'…'))
            attendu.replace(0, 1, "At this rate, the monthly budget will be exceeded");
        EXPECT_EQ(TexteAlerteBudget(c.alerte, s, budget, "F"), attendu);
    }
    // The pound's sign before the figures, as English writes it.
    SituationBudget depasse;
    depasse.Depense = Montant::Centimes(4520);
    // With the pound, the sign goes before each amount instead of after it as with F.
    EXPECT_EQ(TexteAlerteBudget(kBudget100, depasse, budget, "£"),
              "Monthly budget exceeded: £45.20 of £45.00.");
    DefinitSepDecimal(",");
}

// The records of the period, each to the centime as the history shows it; those of the
// days around it left out.
TEST(Budget, PrixDesJours) {
    TableConnexions t;
    // One record is placed on each side of the period's start day and end day. This shows that 15
    // January counts and 15 February does not.
    const std::pair<QDate, double> lignes[] = {{QDate(2026, 1, 14), 9.0},
                                               {QDate(2026, 1, 15), 1.25},
                                               {QDate(2026, 2, 14), 2.5},
                                               {QDate(2026, 2, 15), 7.0}};
    for (const auto& [jour, prix] : lignes) {
        // The day is added to Dates before the record, so the index passed to Ajoute is that of
        // the day just pushed.
        t.Dates.push_back({DateLongue(jour), jour});
        t.Ajoute(HistoriqueDe(QDateTime(jour, QTime(10, 0)), 60, MontantDe(prix)), t.Taille() + 1,
                 qint32(t.Dates.size() - 1));
        // Each row needs one entry in VolumesLignes; these records carry no volumes.
        t.VolumesLignes.push_back(std::nullopt);
    }
    // Only 1,25 F on 15 January and 2,50 F on 14 February fall in the period: 125 + 250 = 375
    // centimes.
    EXPECT_EQ(PrixDesJours(t, QDate(2026, 1, 15), QDate(2026, 2, 15)).CentimesArrondis(), 375);
}
