#include "core/forfait.h"

#include "base/dates.h"
#include "base/generale.h"

qint32 LitReste(const EtatComptage& c) {
    return c.HReste >= 0 && c.HReste < 24 * 3600 ? qint32(c.HReste) : 0;
}

void Consomme(EtatComptage& c, int n) {
    c.HReste = qint64(LitReste(c)) - n;
}

qint64 RemplissageForfait(int k, const Reglages& r) {
    switch (k) {
    case 1:
        return 6 * 3600;
    case 2:
        return 20 * 3600;
    case 4:
        return LitDuree(r.HForfait.trimmed() + ":00").value_or(0);
    default:
        return 0;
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

bool VerifieRenouvellement(const QDate& aujourdhui, int k, const Reglages& r, EtatComptage& c) {
    // No validity date: the allowance stays as it is.
    const QDate x = c.DValide;
    if (!x.isValid() || !aujourdhui.isValid()) return false;
    if (x.daysTo(aujourdhui) <= 0) return false;
    const QDate suivante = MoisSuivant(x);
    if (!suivante.isValid()) return false;
    c.DValide = suivante;
    c.HReste = RemplissageForfait(k, r);
    return true;
}
