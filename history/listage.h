// Listing a period of the history: the backward walk, the rows and their totals.
#pragma once

#include "base/generale.h"

#include <QDate>
#include <QString>
#include <vector>

struct LigneHistorique {
    QString Date, Debut, Fin, Temps; // the record's fields, trimmed
    double Prix = 0.0;               // LireNombre of its price
    qint64 Numero = 0;               // its number in the file, from 1
};

struct Listage {
    std::vector<LigneHistorique> Lignes; // oldest first
    qint64 Secondes = 0;                 // total of the durations
    double Total = 0.0;                  // total of the prices, rounded after every row
    qint64 Lus = 0;                      // records read by the walk
};

// The records of `premier` to `dernier` (days, both included) in the history of
// `dossier`. The file is walked from its last record back and the walk stops at the
// first record dated before `premier`: records stand in the order connections ended.
// A record whose date does not read is passed over. A missing file is created empty.
Listage ListeHistorique(const QString& dossier, const QDate& premier, const QDate& dernier);

// The running price total: the new total rounded to the cent.
double AjouteAuTotal(double total, double prix);

// A price shown in the list: two decimals, `sep`, a space before each group of three
// integer digits ("1 234,50").
QString FormatPrixGroupe(double valeur, const QString& sep = SepDecimal());

// The "N° ordre" text: at least five digits with leading zeros ("00042", "100042").
QString NumeroOrdre(qint64 numero);
