// The number speaker over any text and any unit.
#include "voice/dit_chiffre.h"
#include "commun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
    Entree e(d, n);
    static const char* const unites[] = {"FRANCS", "HEURE", "ZHEURE", "MINUTE"};
    const uint32_t choix = e.Nombre(1);
    const QString unite =
        choix < 4 ? QString(unites[choix]) : QString::fromLatin1(e.Octets(choix % 16));
    const QString texte = QString::fromUtf8(e.Reste());
    const QStringList clips = Dit_Chiffre(texte, unite);
    if (clips.isEmpty()) return 0;
    // Seven digits on each side at most: a bounded list, the unit said once.
    VERIFIE(clips.size() < 64);
    VERIFIE(clips.count(unite) >= 1);
    for (const QString& c : clips)
        VERIFIE(!c.isEmpty() || c == unite);
    return 0;
}
