// A child that closes the connection of cloture_commune.h as the program does, and is
// killed at the step HORAVOX_COUPE names (tests/coupe/coupe.h).
//   enfant_clos STATE HISTORY STORE [libere]
// It starts as the program does (nothing left in STATE but records waiting for the history),
// journals the opening, then closes; unkilled, it prints the number of points the close
// passed. With "libere", the folder standing where the history file should be is removed just
// before the close, which then writes the waiting records too.
#include "core/cloture_commune.h"
#include "core/reprise.h"
#include "coupe/coupe.h"
#include "history/historique.h"
#include "settings/magasin.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && QByteArray(argv[4]) == "libere")) return 2;
    Historique historique(QString::fromLocal8Bit(argv[2]));
    Magasin magasin(QString::fromLocal8Bit(argv[3]));
    Reprise reprise(historique, magasin, QString::fromLocal8Bit(argv[1]));
    if (!reprise.Reprend().isEmpty()) return 3;
    if (!reprise.EcritJournal(JournalOuverture()).isEmpty()) return 4;
    if (argc == 5 && !QDir().rmdir(CheminHistorique(historique.Dossier()))) return 5;
    ArmeCoupe();
    const Reprise::Cloture fin = reprise.Clos(Fermeture(), ReglagesFin(), ComptageFin());
    std::printf("%d\n", PointsPasses());
    return fin.options ? 0 : 1;
}
