// The settings store over any text, then every option loaded from it.
#include "settings/magasin.h"
#include "commun.h"
#include "settings/catalogue.h"
#include "settings/reglages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
    const QString ini = Dossier() + "/Horavox.ini";
    Pose(ini, QByteArray(reinterpret_cast<const char*>(d), qsizetype(n)));
    Magasin m(ini);
    Reglages r;
    EtatComptage c;
    LitIni(m, r, c, QDate(2000, 2, 15));
    VERIFIE(r.OptTarif >= 0 && r.OptTarif <= 4);
    // The data allowance never has more left than its size, nor a day outside a month.
    VERIFIE(c.ResteDonnees <= r.TailleDonnees.value_or(0));
    VERIFIE(r.JourDonnees >= 1 && r.JourDonnees <= 31);
    VERIFIE(c.AlerteDonnees == 0 || c.AlerteDonnees == 80 || c.AlerteDonnees == 100);

    // A value written reads back the same from a fresh store, whatever the file held.
    const QString valeur =
        QString::fromLatin1(reinterpret_cast<const char*>(d), qsizetype(std::min<size_t>(n, 16)))
            .remove('\n')
            .remove('\r');
    if (m.Ecrit("Fuzz", "Cle", valeur)) VERIFIE(Magasin(ini).Lit("fuzz", "CLE") == valeur);
    return 0;
}
