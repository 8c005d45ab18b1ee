/*
 * Converts amounts between Montant's exact units and text in both directions, and places the money
 * sign as the language writes it. Reading keeps the decimals as an exact fraction and rounds once
 * to the unit; writing rounds once to the centime through CentimesArrondis.
 */
#include "base/montant.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

QString FormatMontant(Montant m, const QString& sep) {
    const qint64 c = m.CentimesArrondis();
    // The rounded centimes are at most the int64 range divided by 6000, so llabs cannot overflow.
    const qint64 a = std::llabs(c);
    const qint64 decimales = a % 100;
    QString t = c < 0 ? QStringLiteral("-") : QString();
    t += QString::number(a / 100);
    t += sep;
    t += QChar(u'0' + int(decimales / 10));
    t += QChar(u'0' + int(decimales % 10));
    return t;
}

std::optional<Montant> LitMontant(const QString& texte, const QString& sep) {
    const QString t = texte.trimmed();
    qsizetype i = 0;
    const bool moins = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    constexpr int kChiffresMax = 12;
    qint64 entier = 0;
    int chiffres = 0;
    // Only ASCII digits are read, since isDigit also accepts other scripts' digits. A thirteenth
    // integer digit, leading zeros included, refuses the text.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++chiffres) {
        if (chiffres == kChiffresMax) return std::nullopt;
        entier = entier * 10 + (t[i].unicode() - u'0');
    }
    // The decimals as a fraction n / 10^k (k at most 15; later digits only round), then
    // in units, rounded half away from zero.
    qint64 n = 0, puissance = 1;
    bool apres = false; // a non-zero digit beyond the fifteenth decimal
    if (i < t.size() && (t.mid(i, sep.size()) == sep || t[i] == u'.')) {
        i += t[i] == u'.' ? 1 : sep.size();
        const qsizetype premier = i;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            const int d = t[i].unicode() - u'0';
            if (puissance < 1'000'000'000'000'000) {
                n = n * 10 + d;
                puissance *= 10;
            } else if (d) {
                apres = true;
            }
        }
        // "5," and ",5" are read; a separator with no digit on either side is refused.
        if (i == premier && chiffres == 0) return std::nullopt;
    } else if (chiffres == 0) {
        return std::nullopt;
    }
    // (2 × n × kParUnite + p) / 2p is n × kParUnite / p rounded half up, and __int128 holds n × 1
    // 200 000 for n near 10^15. A non-zero digit beyond the fifteenth adds 1, which tips an exact
    // tie upward. "0,0000025" gives n = 25, p = 10^7 and (3·10^7 + 10^7) / (2·10^7) = 2 units.
    const __int128 produit = __int128(n) * Montant::kParUnite * 2 + (apres ? 1 : 0);
    const qint64 fraction = qint64((produit + puissance) / (2 * __int128(puissance)));
    if (i != t.size()) return std::nullopt;
    const qint64 u = entier * Montant::kParUnite + fraction;
    return Montant::Brut(moins ? -u : u);
}

Montant MontantDe(double valeur) {
    // A value that is not finite or is beyond a thousand billion gives zero; llround takes halfway
    // cases away from zero.
    if (!std::isfinite(valeur) || std::abs(valeur) > 1e12) return {};
    return Montant::Brut(std::llround(valeur * double(Montant::kParUnite)));
}

bool MonnaieDevant(const QString& unite, Langue langue) {
    static const QStringList devant{QStringLiteral("£"), QStringLiteral("$"), QStringLiteral("€")};
    return langue == Langue::Anglais && devant.contains(unite.trimmed());
}

QString TexteMontant(const QString& chiffre, const QString& unite, Langue langue) {
    if (!MonnaieDevant(unite, langue)) return chiffre + u' ' + unite;
    const bool moins = chiffre.startsWith(u'-'); // "-£3.05"
    // The unit is trimmed only when it goes in front; after the figure it is kept as given.
    return (moins ? QStringLiteral("-") : QString()) + unite.trimmed() + chiffre.mid(moins ? 1 : 0);
}
