#include "voice/annonces.h"

#include "base/generale.h"
#include "voice/dit_chiffre.h"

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

QStringList ClipsDureePrix(bool Periodique, qint64 DureeConnexion, Montant PrixConnexion,
                           const QString& Unite) {
    QStringList clips;
    if (!Periodique || DureeConnexion != 0) {
        const QString d = FormatDuree(DureeConnexion);
        const int h = d.left(2).toInt();
        if (h > 0) clips << Dit_Chiffre(d.left(2), MotHeure(h));
        if (d.mid(3, 2).toInt() > 0) clips << Dit_Chiffre(d.mid(3, 2), "MINUTE");
    }
    // The text is ours, never shown: a comma whatever the user's settings.
    if (!Periodique || PrixConnexion.CentimesArrondis() > 0)
        clips << Dit_Chiffre(FormatMontant(PrixConnexion, ","), GenreMonnaie(Unite));
    return clips;
}

QStringList ClipsAlerteDonnees(int, quint64) {
    return {};
}
