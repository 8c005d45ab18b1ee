// The rules of the "Test chiffres" box: at most seven integer digits, one decimal
// separator and two decimals, and no useless leading zero.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

// Whether `texte` may stand in the box: digits and at most one `sep`, with at most seven
// digits before it and two after it. An empty text may.
bool TexteTestChiffresValide(const QString& texte, QChar sep);

// A printable character typed into the box, whose text is `texte` with the selection
// [`debut`, `debut` + `longueur`) (the caret at `debut` when nothing is selected): the
// character to insert in place of the selection (either "," or "." types `sep`), or
// nothing when it is refused. Control keys are not filtered here.
std::optional<QChar> FiltreTestChiffres(const QString& texte, int debut, int longueur, QChar k,
                                        QChar sep);

// The text without its useless leading zeros: "07" gives "7", "0,5" stays.
QString RegleZeros(QString texte, QChar sep);

// The units the box can say a number in: a price in the money unit, or a volume.
const QStringList& UnitesTestChiffres();

// The number typed read in the unit at `unite` of UnitesTestChiffres (from 1: octets, ko,
// Mo, Go, powers of 1000), as a whole number of bytes, rounded half up; an empty box or a
// lone separator counts as zero. Exact: no float.
quint64 OctetsTestChiffres(const QString& texte, QChar sep, int unite);

// The text the test button says: the number typed, as a price with two decimals; an
// empty box or a lone separator counts as zero.
QString TexteTestChiffres(const QString& texte, QChar sep);
