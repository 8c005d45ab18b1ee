/*
 * Implements the test box's rules. TexteTestChiffresValide splits the text at the separator and
 * checks the digit counts. FiltreTestChiffres and OctetsTestChiffres both call it, so changing its
 * limits changes both typing and conversion. Conversion to bytes is done in whole hundredths.
 */
#include "voice/test_chiffres.h"

#include "base/generale.h"

#include <algorithm>

bool TexteTestChiffresValide(const QString& texte, QChar sep) {
    const qsizetype p = texte.indexOf(sep);
    const QString entiers = p < 0 ? texte : texte.left(p);
    const QString decimales = p < 0 ? QString() : texte.mid(p + 1);
    auto chiffres = [](const QString& t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    };
    return entiers.size() <= 7 && decimales.size() <= 2 && chiffres(entiers) && chiffres(decimales);
}

std::optional<QChar> FiltreTestChiffres(const QString& texte, int debut, int longueur, QChar k,
                                        QChar sep) {
    if (k == ',' || k == '.')
        k = sep;
    else if (k < '0' || k > '9')
        return std::nullopt;

    debut = qBound(0, debut, int(texte.size()));
    longueur = qBound(0, longueur, int(texte.size()) - debut);
    // The key replaces the clamped selection. For example, "12,3" with debut 4 and longueur 0 plus
    // key 5 gives "12,35", which is accepted; another key there would make three decimals and be
    // refused.
    const QString apres = texte.left(debut) + k + texte.mid(debut + longueur);
    if (!TexteTestChiffresValide(apres, sep)) return std::nullopt;
    return k;
}

QString RegleZeros(QString texte, QChar sep) {
    // Stops at one character or before a separator, so "007" becomes "7".
    while (texte.size() > 1 && texte[0] == '0' && texte[1] != sep)
        texte.remove(0, 1);
    return texte;
}

const QStringList& UnitesTestChiffres() {
    static const QStringList unites{"prix", "octets", "ko", "Mo", "Go"};
    return unites;
}

quint64 OctetsTestChiffres(const QString& texte, QChar sep, int unite) {
    if (!TexteTestChiffresValide(texte, sep)) return 0;
    const qsizetype p = texte.indexOf(sep);
    const quint64 entiers = (p < 0 ? texte : texte.left(p)).toULongLong();
    const quint64 centiemes =
        entiers * 100 + (p < 0 ? QString() : texte.mid(p + 1)).leftJustified(2, '0').toULongLong();
    quint64 facteur = 1;
    // qBound makes unite 0 (prix) multiply by 1, like octets. Each step above 1 multiplies by
    // 1000, up to Go.
    for (int i = 1; i < qBound(1, unite, 4); ++i)
        facteur *= 1000;
    // "1,5" in ko: 150 × 1000 = 150000 hundredths; adding 50 then dividing by 100 rounds half up
    // to 1500 bytes.
    return (centiemes * facteur + 50) / 100;
}

QString TexteTestChiffres(const QString& texte, QChar sep) {
    const auto v = LitNombreRegional(texte, QString(sep));
    return FormatPrix(v.value_or(0.0), QString(sep));
}
