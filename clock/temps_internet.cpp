/*
 * Turns a time service's reply into a UTC instant. LitReponseHeure reads a daytime line,
 * LitDateHttp reads an HTTP Date field, and InstantDeReponse picks one by whether
 * ServiceHeureAuthentifie accepts the URL. Digits and separators are checked by position, and
 * QDate and QTime reject impossible values.
 */
#include "clock/temps_internet.h"

#include "base/generale.h"
#include "clock/requete_heure.h"
#include "settings/catalogue.h"

#include <QTime>

namespace {

// Two ASCII digits at `pos`; -1 when they are not.
int DeuxChiffres(const QString& t, int pos) {
    // There is no bounds check here: callers make sure both positions lie inside the text.
    const QChar a = t[pos], b = t[pos + 1];
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return -1;
    return (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
}

// "aa?bb?cc" with `sep` between the three pairs of digits, starting at `pos`.
bool TroisPaires(const QString& t, int pos, QChar sep, int (&v)[3]) {
    // Separators sit at pos+2 and pos+5: "23-11-14" at pos gives {23, 11, 14}.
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
    // The time's last digit is at index 22, so at least 23 characters are needed to read it.
    if (t.size() < 23) return std::nullopt;
    int d[3], h[3];
    if (!TroisPaires(t, 6, u'-', d) || !TroisPaires(t, 15, u':', h)) return std::nullopt;
    // Only years 2000 to 2099 can come out of a daytime line.
    const QDate date(2000 + d[0], d[1], d[2]);
    const QTime heure(h[0], h[1], h[2]);
    if (!date.isValid() || !heure.isValid()) return std::nullopt;
    return QDateTime(date, heure, Qt::UTC);
}

std::optional<QDateTime> LitDateHttp(const QByteArray& v) {
    static const char* const jours[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // "Sun, 06 Nov 1994 08:49:37 GMT" has its day at index 5, month at 8, year at 12 and time at
    // 17.
    if (v.size() != 29 || v.mid(3, 2) != ", " || v[7] != ' ' || v[11] != ' ' || v[16] != ' ' ||
        !v.endsWith(" GMT"))
        return std::nullopt;
    const QString t = QString::fromLatin1(v);
    int h[3];
    const int jour = DeuxChiffres(t, 5);
    const int a1 = DeuxChiffres(t, 12), a2 = DeuxChiffres(t, 14);
    if (jour < 0 || a1 < 0 || a2 < 0 || !TroisPaires(t, 17, u':', h)) return std::nullopt;
    int m = 0;
    // When no name matches, m is left at 12, which is rejected below.
    while (m < 12 && v.mid(8, 3) != mois[m])
        ++m;
    const QDate date(a1 * 100 + a2, m + 1, jour);
    // A leap second (":60") is the first second of the next minute.
    const bool saut = h[2] == 60;
    // A leap second 23:59:60 is read as 23:59:59 and then one second is added, giving 00:00:00 of
    // the next day.
    const QTime heure(h[0], h[1], saut ? 59 : h[2]);
    // dayOfWeek gives 1 for Monday, hence the -1 to index jours.
    if (m == 12 || !date.isValid() || !heure.isValid() || v.first(3) != jours[date.dayOfWeek() - 1])
        return std::nullopt;
    return QDateTime(date, heure, Qt::UTC).addSecs(saut ? 1 : 0);
}

std::optional<QDateTime> InstantDeReponse(const QString& url, const ReponseHeure& reponse) {
    if (!ServiceHeureAuthentifie(url)) return LitReponseHeure(reponse.corps);
    if (reponse.dates.size() != 1) return std::nullopt;
    const auto date = LitDateHttp(reponse.dates.front());
    if (!date) return std::nullopt;
    // The field is cut to the second: the server's time was on average half a second later.
    return date->addMSecs(500 + std::max<qint64>(reponse.allerRetourMs, 0) / 2);
}
