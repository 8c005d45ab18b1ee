#include "voice/dit_chiffre.h"

namespace {

const QString kFrancs = QStringLiteral("FRANCS");
const QString kEuros = QStringLiteral("EUROS");

struct Parole {
    QStringList clips;
    bool feminin = false;
    void Dit(const QString& clip) { clips << clip; }
};

int Valeur(const QString& chiffres) {
    return chiffres.isEmpty() ? 0 : chiffres.toInt();
}
QString Deux(int v) {
    return QString::number(v).rightJustified(2, '0');
}

bool QueDesZeros(const QString& chiffres) {
    for (QChar c : chiffres)
        if (c != '0') return false;
    return true;
}

bool QueDesChiffres(const QString& t) {
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Tens and units of 17 to 69 and 80 to 89 (the seventies and nineties are handled by the
// callers): "20" "ET1", "80" "01", "30" "05".
void DitDizaine(Parole& p, int v, bool feminin) {
    p.Dit(QString::number(v / 10) + "0");
    const int u = v % 10;
    if (u > 1)
        p.Dit(Deux(u));
    else if (u == 1 && v == 81)
        p.Dit(feminin ? "1E" : "01");
    else if (u == 1)
        p.Dit(feminin ? "ET1E" : "ET1");
}

// From 17 up: the seventies ("60" then 10 to 19), the nineties ("80" then 10 to 19) and the
// other tens. Returns what is left below 17 to say, or -1 when the number has been said.
int DitDizaines(Parole& p, int v, bool feminin) {
    while (v >= 17) {
        if (v >= 70 && v <= 79) {
            p.Dit("60");
            if (v == 71) {
                p.Dit("ET11");
                return -1;
            }
            v -= 60;
        } else if (v >= 90) {
            p.Dit("80");
            v -= 80;
        } else {
            DitDizaine(p, v, feminin);
            return -1;
        }
    }
    return v;
}

// A group of two digits before "mille" or "cent": nothing for 0, nor for a lone 1 (mille,
// cent mille; but cent un mille), always masculine.
void DitGroupe(Parole& p, int v, bool apresCent = false) {
    if (v == 1 && apresCent) return p.Dit("01");
    v = DitDizaines(p, v, false);
    if (v > 1) p.Dit(Deux(v));
}

// The last one or two digits; zero is said only when nothing came before it.
void DitFin(Parole& p, int v, bool rienAvant) {
    v = DitDizaines(p, v, p.feminin);
    if (v < 0) return;
    if (v == 1 && p.feminin)
        p.Dit("1E");
    else if (v > 0 || rienAvant)
        p.Dit(Deux(v));
}

// Says a whole number of at most seven digits; leading zeros say nothing.
void DitEntier(Parole& p, QString entier) {
    const qsizetype avant = p.clips.size();
    if (entier.size() == 7) {
        if (entier[0] != '0') {
            p.Dit(Deux(entier[0].digitValue()));
            p.Dit("1000000");
        }
        entier.remove(0, 1);
    }
    const bool milliers = entier.size() > 3 && !QueDesZeros(entier.left(entier.size() - 3));
    bool centMille = false;
    while (entier.size() > 3) {
        if (entier.size() == 6) {
            const int centaine = entier[0].digitValue();
            DitGroupe(p, centaine);
            centMille = centaine > 0;
            if (centMille) p.Dit("100");
            entier = entier.right(5);
        } else {
            DitGroupe(p, Valeur(entier.left(entier.size() - 3)), centMille);
            if (milliers) p.Dit("1000");
            entier = entier.right(3);
        }
    }
    if (entier.size() == 3) {
        const int centaine = entier[0].digitValue();
        if (centaine > 1) p.Dit(Deux(centaine));
        if (centaine > 0) p.Dit("100");
        entier = entier.right(2);
    }
    if (!entier.isEmpty()) DitFin(p, Valeur(entier), p.clips.size() == avant);
}

// un franc, un dollar, un virgule deux, vingt et un octets; but vingt et une minutes, une livre.
bool Masculin(const QString& genre) {
    return genre.compare(kFrancs, Qt::CaseInsensitive) == 0 ||
           genre.compare(QLatin1String("DOLLARS"), Qt::CaseInsensitive) == 0 ||
           genre.compare(QLatin1String("VIRGULE"), Qt::CaseInsensitive) == 0 ||
           genre.contains(QLatin1String("OCTET"), Qt::CaseInsensitive);
}

// At most seven digits once the extra leading zeros are gone.
bool Raccourcit(QString& chiffres) {
    while (chiffres.size() > 7 && chiffres.startsWith('0'))
        chiffres.remove(0, 1);
    return chiffres.size() <= 7 && QueDesChiffres(chiffres);
}

} // namespace

QStringList Dit_Chiffre(QString ChaineChiffre, const QString& Genre) {
    QString t;
    for (QChar c : ChaineChiffre)
        if (!c.isSpace() && !c.isNull()) t += c;
    const qsizetype point = t.indexOf('.');
    if (point >= 0) t[point] = ',';
    if (t.endsWith(',')) t.chop(1);
    if (!t.contains(',')) t += ",0";
    const qsizetype virgule = t.indexOf(',');
    QString entier = t.left(virgule);
    QString decimales = t.mid(virgule + 1);
    if (!Raccourcit(entier) || !Raccourcit(decimales)) return {};

    const bool euros = Genre.compare(kEuros, Qt::CaseInsensitive) == 0;
    Parole p;
    p.feminin = !euros && !Masculin(Genre);
    DitEntier(p, entier);
    // un million de francs, deux millions d'euros; but un million cent mille francs.
    const bool millionsRonds = entier.size() == 7 && entier[0] != '0' && QueDesZeros(entier.mid(1));
    if (millionsRonds && !euros) p.Dit("DE");
    p.Dit(millionsRonds && euros ? QStringLiteral("DEUROS") : Genre);
    if (Valeur(decimales) > 0) DitEntier(p, decimales);
    return p.clips;
}

QString GenreMonnaie(const QString& Unite) {
    static const QStringList euros{"€", "eur", "e", "euro", "euros"};
    static const QStringList livres{"£", "gbp", "livre", "livres", "pound", "pounds"};
    static const QStringList dollars{"$", "usd", "dollar", "dollars"};
    const QString u = Unite.trimmed();
    if (euros.contains(u, Qt::CaseInsensitive)) return kEuros;
    if (livres.contains(u, Qt::CaseInsensitive)) return QStringLiteral("LIVRES");
    if (dollars.contains(u, Qt::CaseInsensitive)) return QStringLiteral("DOLLARS");
    return kFrancs;
}
