#include "voice/test_chiffres.h"

#include "base/generale.h"

std::optional<QChar> FiltreTestChiffres(const QString& texte, int debut, int longueur, QChar k,
                                        QChar sep) {
    if (k == ',' || k == '.')
        k = sep;
    else if (k < '0' || k > '9')
        return std::nullopt;

    debut = qBound(0, debut, int(texte.size()));
    longueur = qBound(0, longueur, int(texte.size()) - debut);
    const QString apres = texte.left(debut) + k + texte.mid(debut + longueur);
    const qsizetype p = apres.indexOf(sep);
    if (p < 0) return apres.size() <= 7 ? std::optional(k) : std::nullopt;
    if (apres.indexOf(sep, p + 1) >= 0) return std::nullopt;
    if (p > 7 || apres.size() - p - 1 > 2) return std::nullopt;
    return k;
}

QString RegleZeros(QString texte, QChar sep) {
    while (texte.size() > 1 && texte[0] == '0' && texte[1] != sep)
        texte.remove(0, 1);
    return texte;
}

QString TexteTestChiffres(const QString& texte, QChar sep) {
    const auto v = LitNombreRegional(texte, QString(sep));
    return FormatPrix(v.value_or(0.0), QString(sep));
}
