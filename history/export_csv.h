// The listed rows as a CSV file for spreadsheets: UTF-8, ";" between fields, decimal comma.
#pragma once

#include "history/volumes.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct LigneExportee {
    QString Date, Debut, Fin, Temps;
    double Prix = 0.0;
    std::optional<Volumes> V{}; // empty: blank volumes
};

// A header line and one line per row, in the given order, lines ended by CR LF. The volumes
// come last, "Reçus (octets);Envoyés (octets)", in whole bytes, blank when unknown. The
// headers are French, the stable form scripts read, unless `entetesTraduites` asks for them
// in the interface's language; the rows are the same in every language.
QByteArray TexteCsv(const std::vector<LigneExportee>& lignes, bool entetesTraduites = false);

// Writes `contenu` to `chemin` through a temporary file: the file is whole or untouched.
// Returns the reason of a failure in the interface's language, empty on success.
QString EcritFichier(const QString& chemin, const QByteArray& contenu);
