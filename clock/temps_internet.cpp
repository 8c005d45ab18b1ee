#include "clock/temps_internet.h"

#include "base/generale.h"

#include <QTime>

namespace {

// Two ASCII digits at `pos`; -1 when they are not.
int DeuxChiffres(const QString& t, int pos) {
    const QChar a = t[pos], b = t[pos + 1];
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return -1;
    return (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
}

// "aa?bb?cc" with `sep` between the three pairs of digits, starting at `pos`.
bool TroisPaires(const QString& t, int pos, QChar sep, int (&v)[3]) {
    if (t[pos + 2] != sep || t[pos + 5] != sep) return false;
    for (int i = 0; i < 3; ++i)
        if ((v[i] = DeuxChiffres(t, pos + 3 * i)) < 0) return false;
    return true;
}

} // namespace

QString NettoieTexte(const QString& texte) {
    QString t = texte;
    for (QChar& c : t)
        if (c.unicode() < 32) c = u' ';
    return SansEspaces(t);
}

std::optional<QDateTime> LitReponseHeure(const QByteArray& reponse) {
    const QString t = NettoieTexte(QString::fromLatin1(reponse));
    if (t.size() < 23) return std::nullopt;
    int d[3], h[3];
    if (!TroisPaires(t, 6, u'-', d) || !TroisPaires(t, 15, u':', h)) return std::nullopt;
    const QDate date(2000 + d[0], d[1], d[2]);
    const QTime heure(h[0], h[1], h[2]);
    if (!date.isValid() || !heure.isValid()) return std::nullopt;
    return QDateTime(date, heure, Qt::UTC);
}
