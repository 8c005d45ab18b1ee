// The listed connections summed month by month, for the command line's summary.
#pragma once

#include "history/listage.h"

#include <QDate>
#include <QString>
#include <vector>

struct BilanMois {
    int Annee = 0, Mois = 0;
    int Connexions = 0;
    qint64 Secondes = 0;
    double Prix = 0.0; // rounded to the cent after every row, as the listing's total
};

// One entry per month from the month of `premier` to the month of `dernier`, months
// without connections included; each row of `lignes` counts in the month of its date.
// Rows whose date does not read or falls outside those months are left out.
std::vector<BilanMois> BilanMensuel(const std::vector<LigneHistorique>& lignes,
                                    const QDate& premier, const QDate& dernier);

// A duration with every hour: "26:30:15", "00:05:00", "123:00:00".
QString DureeLongue(qint64 secondes);

// "Mois;Connexions;Temps;Prix" and one line per month ("2000-12;3;26:30:15;25,00"), prices
// with `sep`; every line ends with a line feed.
QString TexteBilan(const std::vector<BilanMois>& mois, const QString& sep);
