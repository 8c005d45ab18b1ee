// The printed history: a table of the rows with their price total, laid out in
// millimetres from an origin 20 mm right of and 10 mm below the printable area's corner.
#pragma once

#include <QString>
#include <array>
#include <vector>

class QPrinter;

using LigneImprimee = std::array<QString, 5>; // "Date", "Début", "Fin", "Temps", "Prix"

// Prints `copies` copies, each starting on its own page. Rows that would pass the bottom
// of the page continue on a new page under the headings; the total closes the last page.
// Price cells are read with `sep` and spaces between thousands; one that does not read is
// left out of the total; the durations are added up under "Temps". Returns false when the printer
// could not be opened.
bool ImprimeListe(QPrinter& imprimante, const std::vector<LigneImprimee>& lignes, int copies,
                  const QString& sep);

// The total as printed, like the prices of the rows: two decimals, `sep`, a space before
// each group of three integer digits ("1 234,50").
QString FormatTotalImprime(double total, const QString& sep);
