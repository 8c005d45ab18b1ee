/*
 * Builds the lists of clip names spoken for a connection's duration and price, a data volume, the
 * data allowance's warning, the month's estimate and the monthly budget's warnings, in French or
 * English. Each builder turns a number into text, hands it with a unit word to Dit_Chiffre or
 * Dit_Chiffre_Anglais, and puts sentence clips around the result, whose English names carry an
 * "EN_" prefix.
 */
#include "voice/annonces.h"

#include "base/generale.h"
#include "voice/dit_chiffre.h"
#include "voice/dit_chiffre_anglais.h"

// Picks the hour clip after a number from the number's spoken ending: 12 or 72 give ZHEURE, 21
// gives HEURE, 80 gives ZHEURE, and 100 (ending 0) gives HEURE.
QString MotHeure(int heures) {
    int fin = heures % 100; // the part said last: 72 ends in douze, 95 in quinze
    if (fin >= 70 && fin <= 79)
        fin -= 60;
    else if (fin >= 90)
        fin -= 80;
    if (fin >= 10 && fin <= 16) return "ZHEURE";
    if (fin == 80) return "ZHEURE";
    if (fin >= 17 && fin <= 19) return "HEURE";
    const int unite = fin % 10;
    return (unite == 2 || unite == 3 || unite == 6) ? "ZHEURE" : "HEURE";
}

namespace {

QStringList Dit(const QString& chiffres, const QString& genre, Langue langue) {
    return langue == Langue::Anglais ? Dit_Chiffre_Anglais(chiffres, genre)
                                     : Dit_Chiffre(chiffres, genre);
}

// A sentence's clip: the English one is named "EN_" + its French name.
QString Phrase(const char* nom, Langue langue) {
    return (langue == Langue::Anglais ? QStringLiteral("EN_") : QString()) + QLatin1String(nom);
}

} // namespace

// Hours come from the first two characters of FormatDuree's text and minutes from the two at
// position 3, and a part that is zero is not said. In periodic mode a zero duration and a price
// rounding to zero cents are skipped.
QStringList ClipsDureePrix(bool Periodique, qint64 DureeConnexion, Montant PrixConnexion,
                           const QString& Unite, Langue langue) {
    QStringList clips;
    if (!Periodique || DureeConnexion != 0) {
        const QString d = FormatDuree(DureeConnexion);
        const int h = d.left(2).toInt();
        if (h > 0) clips << Dit(d.left(2), MotHeure(h), langue);
        if (d.mid(3, 2).toInt() > 0) clips << Dit(d.mid(3, 2), "MINUTE", langue);
    }
    // The text is ours, never shown: a comma whatever the user's settings.
    if (!Periodique || PrixConnexion.CentimesArrondis() > 0)
        clips << Dit(FormatMontant(PrixConnexion, ","), GenreMonnaie(Unite), langue);
    return clips;
}

// Picks the largest unit, up to giga, that the value reaches a thousand times over, then rounds to
// tenths, half up. For example, 1500 bytes is 15 tenths of a kilo, said "1,5" with KILOOCTET.
QStringList ClipsVolume(quint64 octets, Langue langue) {
    static const char* const kUnites[] = {"OCTET", "KILOOCTET", "MEGAOCTET", "GIGAOCTET"};
    quint64 unite = 1;
    int u = 0;
    const auto dixiemes = [&] {
        return octets / unite * 10 + (octets % unite * 10 + unite / 2) / unite;
    };
    while (u < 3 && octets / 1000 >= unite) {
        unite *= 1000;
        ++u;
    }
    quint64 d = dixiemes();
    // A rounding that reaches 1000 of a unit moves up one unit: 999 960 bytes gives 10000 tenths
    // of a kilo, then 10 tenths of a mega.
    if (u > 0 && u < 3 && d >= 10'000) { // 999,96 ko is said 1 Mo
        unite *= 1000;
        ++u;
        d = dixiemes();
    }
    // Bytes, and amounts of a million or more of a unit, lose their tenth and are said whole.
    if (u == 0 || d >= 10'000'000) d -= d % 10;
    QString mot = QLatin1String(kUnites[u]);
    // The plural starts at 2.0.
    if (d >= 20) mot += 'S';
    const QString entier = QString::number(d / 10);
    if (langue == Langue::Anglais)
        return Dit_Chiffre_Anglais(entier + ',' + QString::number(d % 10), mot);
    if (d % 10 == 0) return Dit_Chiffre(entier, mot);
    return Dit_Chiffre(entier, "VIRGULE") + Dit_Chiffre(QString::number(d % 10), mot);
}

QStringList ClipsAlerteDonnees(int pourcent, quint64 reste, Langue langue) {
    const QString en = langue == Langue::Anglais ? QStringLiteral("EN_") : QString();
    // A spent allowance, by percentage or by bytes left, gives a single clip and says no volume.
    if (pourcent >= 100 || reste == 0) return {en + "FORFAIT_DONNEES_EPUISE"};
    return QStringList{en + "ATTENTION_IL_RESTE"} + ClipsVolume(reste, langue) +
           QStringList{en + "DU_FORFAIT_DE_DONNEES"};
}

QStringList ClipsPrevuMois(qint64 unites, const QString& Unite, Langue langue) {
    // A negative estimate gives no clips.
    const QStringList prix =
        unites >= 0 ? Dit(QString::number(unites), GenreMonnaie(Unite), langue) : QStringList();
    if (prix.isEmpty()) return {};
    return QStringList{Phrase("PREVU_CE_MOIS", langue)} + prix;
}

QStringList ClipsAlerteBudget(int alerte, const Montant& depense, const Montant& budget,
                              const std::optional<QDate>& depassement, const QString& unite,
                              Langue langue) {
    const auto clip = [langue](const char* nom) { return Phrase(nom, langue); };
    // 100 or more is the overrun, 80 or more the amount left, and below that the date the budget
    // will be exceeded, said only when it is known.
    if (alerte >= 100) return {clip("BUDGET_MENSUEL_DEPASSE")};
    if (alerte >= 80)
        return QStringList{clip("ATTENTION_IL_RESTE")} +
               Dit(FormatMontant(budget - depense, ","), GenreMonnaie(unite), langue) +
               QStringList{clip("DU_BUDGET_MENSUEL")};
    QStringList clips{clip("BUDGET_DEPASSE_LE")};
    if (!depassement) return clips;
    if (langue == Langue::Francais && depassement->day() == 1) return clips << "PREMIER";
    // The day as a masculine number (« on day nineteen » in English): said as francs are,
    // without the unit.
    QStringList jour = Dit(QString::number(depassement->day()), "FRANCS", langue);
    jour.removeLast();
    return clips + jour;
}
