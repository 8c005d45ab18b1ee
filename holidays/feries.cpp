/*
 * Computes Easter Monday with the Gregorian computus and builds the table of a year's eleven fixed
 * and movable French holidays, in the order of NomsFeries, along with their translated names. The
 * names are marked with QT_TRANSLATE_NOOP in the context "Feries", so they are extracted for
 * translation but stored as French source text. NomFerieAffiche looks them up at display time
 * under that same context.
 */
#include "holidays/feries.h"

#include <QCoreApplication>

const std::array<QString, 11> NomsFeries = {
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Nouvel an")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Pâques")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Fête du travail")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Victoire 1945")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Ascension")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Pentecote")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Fête Nationale")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Assomption")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Toussaint")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Armistice 1918")),
    QString::fromUtf8(QT_TRANSLATE_NOOP("Feries", "Noël"))};

namespace {
constexpr int kAnneeMin = 1;
constexpr int kAnneeMax = 9999;
} // namespace

// For 2024: a = 10, b = 20, c = 24, f = 1, g = 6, h = 4, l = 5 and m = 0, so n = 123. That gives
// month 123 / 31 = 3 and day 123 % 31 + 1 = 31: Easter Sunday is 31 March, and the function
// returns Monday 1 April.
QDate CalculPaques(int annee) {
    if (annee < kAnneeMin || annee > kAnneeMax) return {};
    // Every operand below is non-negative, so C++ division rounds down as required.
    const int a = annee % 19;
    const int b = annee / 100, c = annee % 100;
    const int d = b / 4, e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    const QDate dimanche(annee, n / 31, n % 31 + 1);
    return dimanche.addDays(1);
}

TableFeries CalculFeries(int annee) {
    const QDate paques = CalculPaques(annee);
    if (!paques.isValid()) return {};
    // Ascension and Whit Monday hang on this page's own Easter Monday.
    return {QDate(annee, 1, 1),  paques,
            QDate(annee, 5, 1),  QDate(annee, 5, 8),
            paques.addDays(38),  paques.addDays(49),
            QDate(annee, 7, 14), QDate(annee, 8, 15),
            QDate(annee, 11, 1), QDate(annee, 11, 11),
            QDate(annee, 12, 25)};
}

// k must be 0 to 10. The French source text is the lookup key, so it has to match the marked
// string exactly.
QString NomFerieAffiche(int k) {
    return QCoreApplication::translate("Feries", NomsFeries[size_t(k)].toUtf8().constData());
}

bool JourFerie(const TableFeries& table, const QDate& jour) {
    // A null or invalid day is never a holiday, whatever the table holds.
    if (!jour.isValid()) return false;
    for (const QDate& d : table)
        if (d == jour) return true;
    return false;
}
