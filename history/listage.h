// A period of the history as texts: the rows of ListeConnexions (table_connexions.h), the
// one reader of the history, in the forms the command line, the export and the tests use.
#pragma once

#include "base/generale.h"
#include "history/export_csv.h"
#include "history/table_connexions.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

struct LigneHistorique {
    QString Date, Debut, Fin, Temps; // the record's fields, trimmed
    double Prix = 0.0;               // LireNombre of its price
    qint64 Numero = 0;               // its number in the file, from 1
    std::optional<Volumes> V{};      // empty: blank volumes
};

struct Listage {
    std::vector<LigneHistorique> Lignes; // oldest first
    qint64 Secondes = 0;                 // total of the durations
    double Total = 0.0;                  // total of the prices, rounded after every row
    qint64 Lus = 0;                      // records read by the walk
    LectureHistorique Lecture;           // what could not be read
};

// ListeConnexions of the same period, each row as its texts.
Listage ListeHistorique(const QString& dossier, const QDate& premier, const QDate& dernier,
                        HistoriqueAbsent absent = HistoriqueAbsent::Cree);

// A listed row as the CSV export writes it.
LigneExportee LigneExporteeDe(const TableConnexions& t, const LigneConnexion& l);
// Every row of `t`, oldest first.
std::vector<LigneExportee> LignesExportees(const TableConnexions& t);

// The running price total: the new total rounded to the cent.
double AjouteAuTotal(double total, double prix);

// A price shown in the list: two decimals, `sep`, a space before each group of three
// integer digits ("1 234,50").
QString FormatPrixGroupe(double valeur, const QString& sep = SepDecimal());

// The "N° ordre" text: at least five digits with leading zeros ("00042", "100042").
QString NumeroOrdre(qint64 numero);
