// The history listing over any file and any period.
#include "history/listage.h"
#include "base/dates.h"
#include "commun.h"
#include "history/historique.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
    Entree e(d, n);
    const QDate origine(1999, 1, 1);
    // The period starts between 2000 days before 1999-01-01 and 63535 days after it, and ends from
    // 100 days before that start to 3899 days after it.
    const QDate premier = origine.addDays(qint64(e.Nombre(2)) - 2000);
    const QDate dernier = premier.addDays(qint64(e.Nombre(2) % 4000) - 100);
    const QByteArray fichier = e.Reste();
    Pose(CheminHistorique(Dossier()), fichier);

    const Listage l = ListeHistorique(Dossier(), premier, dernier);
    const qint64 records = fichier.size() / kTailleHistorique;
    VERIFIE(l.Lus <= records);
    // Trailing bytes short of a whole record must show as Lecture.Reste, with no Raison given.
    VERIFIE(l.Lecture.Raison.isEmpty() && l.Lecture.Reste == fichier.size() % kTailleHistorique);
    VERIFIE(std::isfinite(l.Total) && l.Secondes >= 0);
    qint64 precedent = 0;
    for (const LigneHistorique& ligne : l.Lignes) {
        VERIFIE(ligne.Numero > precedent && ligne.Numero <= records);
        precedent = ligne.Numero;
        const QDate jour = LitDateLongue(ligne.Date);
        VERIFIE(jour.isValid() && jour >= premier && jour <= dernier);
        VERIFIE(std::isfinite(ligne.Prix));
        // Lines are numbered from 1, so record Numero starts at byte (Numero - 1) ×
        // kTailleHistorique, and its listed date must be the text of its first 32 bytes.
        const char* brut = fichier.constData() + (ligne.Numero - 1) * kTailleHistorique;
        VERIFIE(ligne.Date == TexteChamp(brut, 32));
    }
    return 0;
}
