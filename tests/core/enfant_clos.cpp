// A child that closes the connection of cloture_commune.h as the program does, and is
// killed at the step HORAVOX_COUPE names (tests/coupe/coupe.h).
//   enfant_clos STATE HISTORY STORE
// It starts as the program does (nothing left in STATE), journals the opening, then closes;
// unkilled, it prints the number of points the close passed.
#include "core/cloture_commune.h"
#include "core/reprise.h"
#include "coupe/coupe.h"
#include "history/historique.h"
#include "settings/magasin.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    Historique historique(QString::fromLocal8Bit(argv[2]));
    Magasin magasin(QString::fromLocal8Bit(argv[3]));
    Reprise reprise(historique, magasin, QString::fromLocal8Bit(argv[1]));
    if (!reprise.Reprend().isEmpty()) return 3;
    if (!reprise.EcritJournal(JournalOuverture()).isEmpty()) return 4;
    ArmeCoupe();
    const Reprise::Cloture fin = reprise.Clos(Fermeture(), ReglagesFin(), ComptageFin());
    std::printf("%d\n", PointsPasses());
    return fin.options ? 0 : 1;
}
