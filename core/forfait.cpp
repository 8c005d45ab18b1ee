#include "core/forfait.h"

#include "base/dates.h"
#include "base/generale.h"

qint32 LitReste(const Reglages& r) {
    return LitHeure(r.HReste).value_or(0);
}

void Consomme(Reglages& r, int n) {
    r.HReste = FormatDuree(qint64(LitReste(r)) - n);
}

QString RemplissageForfait(int k, const Reglages& r) {
    switch (k) {
    case 1:
        return "06:00:00";
    case 2:
        return "20:00:00";
    case 4:
        return r.HForfait.trimmed() + ":00";
    default:
        return "00:00:00";
    }
}

namespace {
// The same day of the next month, cut back to that month's last day.
QDate MoisSuivant(const QDate& x) {
    int m = x.month() + 1, y = x.year();
    if (m > 12) {
        m = 1;
        ++y;
    }
    for (int d = x.day(); d >= 1; --d)
        if (QDate::isValid(y, m, d)) return QDate(y, m, d);
    return {};
}
} // namespace

bool VerifieRenouvellement(const QDate& aujourdhui, int k, Reglages& r) {
    // A damaged or empty validity date leaves the allowance as it is.
    const QDate x = LitDateLongue(r.DValide);
    if (!x.isValid() || !aujourdhui.isValid()) return false;
    if (x.daysTo(aujourdhui) <= 0) return false;
    const QDate suivante = MoisSuivant(x);
    if (!suivante.isValid()) return false;
    r.DValide = DateLongue(suivante);
    r.HReste = RemplissageForfait(k, r);
    return true;
}
