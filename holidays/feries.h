// Easter and the eleven French public holidays of a year.
#pragma once

#include <QDate>
#include <QString>
#include <array>

using TableFeries = std::array<QDate, 11>;

// Names of the eleven rows, in table order ("Nouvel an" … "Noël").
extern const std::array<QString, 11> NomsFeries;
// The name of row k (0 to 10) in the interface's language.
QString NomFerieAffiche(int k);

// Easter Monday of a Gregorian year (anonymous Gregorian computus). Invalid for years
// before 1 or after 9999.
QDate CalculPaques(int annee);

// The eleven holidays of a year, in the order of NomsFeries. All invalid when the year is.
TableFeries CalculFeries(int annee);

// Whether the calendar day `jour` is one of the holidays of `table`.
bool JourFerie(const TableFeries& table, const QDate& jour);
