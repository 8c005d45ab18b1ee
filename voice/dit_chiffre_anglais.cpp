/*
 * Turns a number text and a unit name into English word clips. MotsDe maps the unit to its
 * singular and plural words and, for money, to its small-unit words. DitEntier and DitGroupe say
 * the whole part in groups of three digits. Dit_Chiffre_Anglais cleans the text, splits it at the
 * separator, and chooses between two forms: for money, the hundredths in the small unit;
 * otherwise, the decimals digit by digit after « point ».
 */
#include "voice/dit_chiffre_anglais.h"

#include <array>
#include <optional>

namespace {

// A unit's English words; a money unit has its small unit, said for the hundredths.
struct Mots {
    QString un, plusieurs, centieme, centiemes;
    // A unit counts as money exactly when it has a small-unit word.
    bool Monnaie() const { return !centieme.isEmpty(); }
};

std::optional<Mots> MotsDe(const QString& genre) {
    struct Entree {
        const char* genre;
        Mots mots;
    };
    static const std::array<Entree, 17> kUnites{{
        {"FRANCS", {"EN_FRANC", "EN_FRANCS", "EN_CENTIME", "EN_CENTIMES"}},
        {"EUROS", {"EN_EURO", "EN_EUROS", "EN_CENT", "EN_CENTS"}},
        {"DEUROS", {"EN_EURO", "EN_EUROS", "EN_CENT", "EN_CENTS"}},
        {"LIVRES", {"EN_POUND", "EN_POUNDS", "EN_PENNY", "EN_PENCE"}},
        {"DOLLARS", {"EN_DOLLAR", "EN_DOLLARS", "EN_CENT", "EN_CENTS"}},
        {"HEURE", {"EN_HOUR", "EN_HOURS", {}, {}}},
        {"ZHEURE", {"EN_HOUR", "EN_HOURS", {}, {}}},
        {"MINUTE", {"EN_MINUTE", "EN_MINUTES", {}, {}}},
        {"VIRGULE", {"EN_POINT", "EN_POINT", {}, {}}},
        {"OCTET", {"EN_BYTE", "EN_BYTES", {}, {}}},
        {"OCTETS", {"EN_BYTE", "EN_BYTES", {}, {}}},
        {"KILOOCTET", {"EN_KILOBYTE", "EN_KILOBYTES", {}, {}}},
        {"KILOOCTETS", {"EN_KILOBYTE", "EN_KILOBYTES", {}, {}}},
        {"MEGAOCTET", {"EN_MEGABYTE", "EN_MEGABYTES", {}, {}}},
        {"MEGAOCTETS", {"EN_MEGABYTE", "EN_MEGABYTES", {}, {}}},
        {"GIGAOCTET", {"EN_GIGABYTE", "EN_GIGABYTES", {}, {}}},
        {"GIGAOCTETS", {"EN_GIGABYTE", "EN_GIGABYTES", {}, {}}},
    }};
    for (const Entree& e : kUnites)
        if (genre.compare(QLatin1String(e.genre), Qt::CaseInsensitive) == 0) return e.mots;
    return std::nullopt;
}

QString Mot(int v) {
    return "EN_" + QString::number(v);
}

// 0 to 999, nothing for 0: « nine hundred and ninety-nine ».
void DitGroupe(QStringList& p, int v) {
    if (v >= 100) {
        p << Mot(v / 100) << "EN_HUNDRED";
        if (v % 100) p << "EN_AND";
    }
    v %= 100;
    if (v >= 20) {
        // Tens and units are separate clips, so 47 gives "EN_40" "EN_7".
        p << Mot(v / 10 * 10);
        if (v % 10) p << Mot(v % 10);
    } else if (v > 0) {
        p << Mot(v);
    }
}

// Up to 999 999 999: the millions, the thousands, then the rest, « and » before a last
// group under a hundred that follows a larger one.
void DitEntier(QStringList& p, qint64 n) {
    if (n == 0) {
        p << Mot(0);
        return;
    }
    const int millions = int(n / 1000000), milliers = int(n / 1000 % 1000), reste = int(n % 1000);
    if (millions) DitGroupe(p, millions), p << "EN_MILLION";
    if (milliers) DitGroupe(p, milliers), p << "EN_THOUSAND";
    // 2005 gives two thousand and five. 2100 gives two thousand one hundred, with no « and »,
    // because the rest is not under a hundred.
    if (reste > 0 && reste < 100 && (millions || milliers)) p << "EN_AND";
    DitGroupe(p, reste);
}

bool QueDesChiffres(const QString& t) {
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

QStringList Dit_Chiffre_Anglais(QString ChaineChiffre, const QString& Genre) {
    const std::optional<Mots> mots = MotsDe(Genre);
    QString t;
    for (QChar c : ChaineChiffre)
        if (!c.isSpace() && !c.isNull()) t += c;
    // Every dot becomes a comma. With several separators, the text after the first one goes into
    // the decimals and fails the digit check.
    t.replace('.', ',');
    const qsizetype virgule = t.indexOf(',');
    QString entier = virgule < 0 ? t : t.left(virgule);
    QString decimales = virgule < 0 ? QString() : t.mid(virgule + 1);
    // Leading zeros of the whole part and trailing zeros of the decimals go before the digits are
    // counted, so "007,50" becomes 7 and "5".
    while (entier.startsWith('0'))
        entier.remove(0, 1);
    while (decimales.endsWith('0'))
        decimales.chop(1);
    if (!mots || entier.size() > 9 || decimales.size() > 9 || !QueDesChiffres(entier) ||
        !QueDesChiffres(decimales) || (mots->Monnaie() && decimales.size() > 2))
        return {};

    QStringList p;
    const qint64 n = entier.isEmpty() ? 0 : entier.toLongLong();
    if (mots->Monnaie()) {
        // A single decimal digit counts as tenths: "5" is padded to "50", fifty hundredths.
        const int centimes = decimales.isEmpty() ? 0 : decimales.leftJustified(2, '0').toInt();
        // The whole part is said only when it is nonzero or there are no hundredths: 0,05 is just
        // five cents, and 0 is zero francs.
        if (n > 0 || centimes == 0) {
            DitEntier(p, n);
            p << (n == 1 ? mots->un : mots->plusieurs);
            if (centimes > 0) p << "EN_AND";
        }
        if (centimes > 0) {
            DitEntier(p, centimes);
            p << (centimes == 1 ? mots->centieme : mots->centiemes);
        }
        return p;
    }
    DitEntier(p, n);
    if (!decimales.isEmpty()) {
        p << "EN_POINT";
        for (QChar c : decimales)
            p << Mot(c.digitValue());
    }
    // For VIRGULE with decimals, « point » has already been said. Without decimals, it ends the
    // list: "1" gives EN_1 EN_POINT.
    if (Genre.compare(QLatin1String("VIRGULE"), Qt::CaseInsensitive) != 0)
        p << (n == 1 && decimales.isEmpty() ? mots->un : mots->plusieurs);
    else if (decimales.isEmpty())
        p << "EN_POINT";
    return p;
}
