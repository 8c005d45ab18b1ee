// The printed history: a table of the rows with their price total, laid out in
// millimetres from an origin 20 mm right of and 10 mm below the printable area's corner.
#pragma once

#include "history/volumes.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class QPrinter;

using LigneImprimee = std::array<QString, 5>; // "Date", "Début", "Fin", "Temps", "Prix"
// The volumes of the printed rows, one per row; empty when no row has any.
using VolumesImprimes = std::vector<std::optional<Volumes>>;

// Prints `copies` copies, each starting on its own page. Rows that would pass the bottom
// of the page continue on a new page under the headings; the total closes the last page.
// Price cells are read with `sep` and spaces between thousands; one that does not read is
// left out of the total; the durations are added up under "Temps". When some row has volumes
// the table narrows its columns to make room for "Reçus" and "Envoyés" and their totals (blank
// cells for the rows without). Returns false when the printer could not be opened.
bool ImprimeListe(QPrinter& imprimante, const std::vector<LigneImprimee>& lignes, int copies,
                  const QString& sep, const VolumesImprimes& volumes = {});

// The total as printed, like the prices of the rows: two decimals, `sep`, a space before
// each group of three integer digits ("1 234,50").
QString FormatTotalImprime(double total, const QString& sep);
