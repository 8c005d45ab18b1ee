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
// come last, "Reçus (octets);Envoyés (octets)", in whole bytes, blank when unknown.
QByteArray TexteCsv(const std::vector<LigneExportee>& lignes);

// Writes `contenu` to `chemin` through a temporary file: the file is whole or untouched.
// Returns the French reason of a failure, empty on success.
QString EcritFichier(const QString& chemin, const QByteArray& contenu);
