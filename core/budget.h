// The monthly budget: what the period from its renewal day has cost, the records and the
// connection in progress, its estimate at the period's end at the present pace, and the
// warnings: early when the pace will spend it, at 80 % and beyond 100 %, each once a period.
#pragma once

#include "base/montant.h"
#include "core/etat_comptage.h"
#include "history/table_connexions.h"
#include "settings/reglages.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The warnings, as EtatComptage::AlerteBudget keeps the last one given.
inline constexpr int kBudgetRythme = 1; // the pace will spend it before the period's end
inline constexpr int kBudget80 = 80;
inline constexpr int kBudget100 = 100; // spent beyond

// The budget's period at `maintenant`: from its renewal day on or before today, at 00:00,
// to the next (a day past a month's end: its last day, as the data allowance).
struct SituationBudget {
    QDate Debut, Fin;
    Montant Depense; // so far, records to the centime and the connection in progress exact
    // At Fin at the present pace (spent / seconds elapsed × the period's seconds), to the
    // centime; none before kSecondesAvantEstimation of the period have elapsed.
    std::optional<Montant> Prevu;
    // When Prevu exceeds the budget and it is not spent yet: the day the pace reaches it.
    std::optional<QDate> Depassement;
};

// The price of the records of [debut, fin), each to the centime as the history shows it.
Montant PrixDesJours(const TableConnexions& t, const QDate& debut, const QDate& fin);

// The situation at `maintenant` of a budget renewed on day `jourMois`, `depense` spent so far.
SituationBudget SituationDe(const Montant& budget, int jourMois, const Montant& depense,
                            const QDateTime& maintenant);

// The warnings due now, in order, each given once a period: kBudgetRythme while less than
// 80 % is spent and the estimate exceeds the budget, kBudget80 once 80 % is spent,
// kBudget100 once more than the budget is. A new period (c.PeriodeBudget is not s.Debut)
// starts with none given. Nothing without a budget above 0.
std::vector<int> AlertesBudgetDues(const Reglages& r, const SituationBudget& s, EtatComptage& c);

// « 80 % du budget mensuel est dépensé : 36,00 F sur 45,00 F. »,
// « Le budget mensuel est dépassé : 45,20 F sur 45,00 F. »,
// « À ce rythme, le budget du mois sera dépassé le 19. »
QString TexteAlerteBudget(int alerte, const SituationBudget& s, const Montant& budget,
                          const QString& unite);
