/*
 * Works out where the monthly budget stands and which warnings it calls for. SituationDe places
 * the present instant in the period opened by the renewal day and extrapolates the amount spent to
 * the period's end. AlertesBudgetDues compares that situation with the budget in the options and
 * keeps the last warning given in EtatComptage, so each warning is due once a period.
 * TexteAlerteBudget words a warning from the same situation. PrixDesJours sums the records of a
 * span of days as the history shows them.
 */
#include "core/budget.h"

#include "core/estimation.h"
#include "core/forfait_donnees.h"

#include "base/langue.h"

#include <QCoreApplication>

namespace {

// Compares depense × 5 with budget × 4 in 128 bits, so neither side overflows and no division
// rounds: 36,00 of 45,00 gives 180 ≥ 180, which is true.
bool AuMoins80(const Montant& depense, const Montant& budget) {
    return __int128(depense.Unites()) * 5 >= __int128(budget.Unites()) * 4;
}

// a × num / den to the centime, halfway away from zero (den > 0, a and num ≥ 0).
Montant CentimesAuProrata(const Montant& a, qint64 num, qint64 den) {
    // q is den expressed in units, so p / q is the result in centimes; (2p + q) / (2q) adds a half
    // before truncating, so p / q = 2.5 gives 6 / 2 = 3 centimes.
    const __int128 p = __int128(a.Unites()) * num, q = den * __int128(Montant::kParCentime);
    const __int128 c = (2 * p + q) / (2 * q);
    // A result beyond what a Montant can hold is capped at Montant::Max.
    if (c > Montant::Max().Unites() / Montant::kParCentime) return Montant::Max();
    return Montant::Centimes(qint64(c));
}

// The day of the month as the interface's language says it after "le" / "on the": "1er",
// "19"; "1st", "22nd", "19th".
QString JourDuMois(int jour) {
    if (LangueActive() == Langue::Francais)
        return jour == 1 ? QStringLiteral("1er") : QString::number(jour);
    const int unite = jour % 10;
    // Ten to nineteen take "th" whatever their last digit, giving 11th, 12th and 13th, but 21st,
    // 22nd and 23rd.
    const char* suffixe = jour / 10 == 1 ? "th"
                          : unite == 1   ? "st"
                          : unite == 2   ? "nd"
                          : unite == 3   ? "rd"
                                         : "th";
    return QString::number(jour) + QLatin1String(suffixe);
}

} // namespace

Montant PrixDesJours(const TableConnexions& t, const QDate& debut, const QDate& fin) {
    Montant prix;
    for (const LigneConnexion& l : t.Lignes)
        if (const QDate jour = t.DateDe(l).Jour; jour >= debut && jour < fin)
            prix += Montant::Centimes(MontantDe(l.Prix).CentimesArrondis());
    return prix;
}

SituationBudget SituationDe(const Montant& budget, int jourMois, const Montant& depense,
                            const QDateTime& maintenant) {
    SituationBudget s;
    // An invalid instant leaves Debut invalid, and AlertesBudgetDues then gives nothing.
    if (!maintenant.isValid()) return s;
    const QDate jour = maintenant.date();
    s.Debut = DernierRenouvellement(jour, jourMois);
    s.Fin = ProchainRenouvellement(jour, jourMois);
    s.Depense = depense;
    const QDateTime debut = s.Debut.startOfDay();
    // Both values are real seconds from local midnight, so a day with a summer-time change counts
    // 23 or 25 hours.
    const qint64 ecoule = debut.secsTo(maintenant), duree = debut.secsTo(s.Fin.startOfDay());
    // If it is too early, the period is empty or the amount spent is negative, the situation keeps
    // its period and amount but has no estimate.
    if (ecoule < kSecondesAvantEstimation || duree <= 0 || depense < Montant()) return s;
    // The estimate is spent × period ÷ elapsed: 30,00 spent after 10 days of a 30-day period gives
    // 90,00.
    s.Prevu = CentimesAuProrata(depense, duree, ecoule);
    if (*s.Prevu > budget && depense < budget && depense > Montant()) {
        // The pace reaches the budget after now and before the period's end.
        const __int128 secondes = __int128(budget.Unites()) * ecoule / depense.Unites();
        s.Depassement = debut.addSecs(qint64(secondes)).date();
    }
    return s;
}

std::vector<int> AlertesBudgetDues(const Reglages& r, const SituationBudget& s, EtatComptage& c) {
    std::vector<int> dues;
    // No budget, a budget of zero or less, or no period means no warnings.
    if (!r.MontantBudget || *r.MontantBudget <= Montant() || !s.Debut.isValid()) return dues;
    // A new period forgets the warnings given in the previous one.
    if (c.PeriodeBudget != s.Debut) {
        c.PeriodeBudget = s.Debut;
        c.AlerteBudget = 0;
    }
    const Montant& budget = *r.MontantBudget;
    const bool atteint80 = AuMoins80(s.Depense, budget);
    // The pace warning is due only while no other warning has been given this period.
    if (!atteint80 && c.AlerteBudget == 0 && s.Prevu && *s.Prevu > budget)
        dues.push_back(kBudgetRythme);
    if (atteint80 && c.AlerteBudget < kBudget80) dues.push_back(kBudget80);
    if (s.Depense > budget && c.AlerteBudget < kBudget100) dues.push_back(kBudget100);
    // Several warnings can be due at once, such as 80 and 100 when a jump passes both. Keeping the
    // last, which is the highest, stops any lower one from being given again this period.
    if (!dues.empty()) c.AlerteBudget = dues.back();
    return dues;
}

QString TexteAlerteBudget(int alerte, const SituationBudget& s, const Montant& budget,
                          const QString& unite) {
    const QString depense = TexteMontant(FormatMontant(s.Depense), unite),
                  plafond = TexteMontant(FormatMontant(budget), unite);
    if (alerte == kBudget100)
        return QCoreApplication::translate("Budget", "Le budget mensuel est dépassé : %1 sur %2.")
            .arg(depense, plafond);
    if (alerte == kBudget80)
        return QCoreApplication::translate("Budget",
                                           "80\u00a0% du budget mensuel est dépensé : %1 sur %2.")
            .arg(depense, plafond);
    // When the situation has no day, the pace warning is given without one.
    if (!s.Depassement)
        return QCoreApplication::translate("Budget",
                                           "À ce rythme, le budget du mois sera dépassé.");
    return QCoreApplication::translate("Budget",
                                       "À ce rythme, le budget du mois sera dépassé le %1.")
        .arg(JourDuMois(s.Depassement->day()));
}
