// A child that writes the history and is killed at a chosen step of the writing.
//   enfant_coupe ajoute FOLDER [N]    appends one record with its volumes, N minutes after
//                                     15/02/2000 09:00:00 (received 123456789 + N, sent 987654)
//   enfant_coupe supprime FOLDER ROWS deletes the rows of ROWS ("date<TAB>start" lines)
// It is killed at the step HORAVOX_COUPE names (tests/coupe/coupe.h); without it, it prints
// the number of points it passed.
#include "history/historique.h"
#include "history/suppression.h"

#include "coupe/coupe.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    ArmeCoupe();
    if (argc < 3) return 2;
    const QString mode = argv[1], dossier = QString::fromLocal8Bit(argv[2]);
    bool ok = false;
    if (mode == "ajoute") {
        const int n = argc > 3 ? std::atoi(argv[3]) : 0;
        const QDateTime debut = QDateTime(QDate(2000, 2, 15), QTime(9, 0)).addSecs(60 * n);
        Historique h(dossier);
        ok = h.Ecris(HistoriqueDe(debut, 3605, MontantDe(12.5f)),
                     Volumes{quint64(123456789 + n), 987654}) &&
             h.ErreurVolumes().isEmpty();
    } else if (mode == "supprime" && argc == 4) {
        QFile f(QString::fromLocal8Bit(argv[3]));
        if (!f.open(QIODevice::ReadOnly)) return 2;
        std::vector<LigneASupprimer> lignes;
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QList<QByteArray> c = l.split('\t');
            if (c.size() == 2)
                lignes.push_back({QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), true});
        }
        const Suppression s = SupprimeHistorique(dossier, lignes);
        ok = s.Ok && s.Supprimes > 0 && s.ErreurVolumes.isEmpty();
    }
    std::printf("%d\n", PointsPasses());
    return ok ? 0 : 1;
}
