// The time service's reply over any bytes.
#include "clock/temps_internet.h"
#include "commun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
    const QByteArray reponse(reinterpret_cast<const char*>(d), qsizetype(n));
    const std::optional<QDateTime> instant = LitReponseHeure(reponse);
    if (instant) {
        VERIFIE(instant->isValid() && instant->timeSpec() == Qt::UTC);
        VERIFIE(instant->date().year() >= 2000 && instant->date().year() <= 2099);
    }
    const QString net = NettoieTexte(QString::fromLatin1(reponse));
    for (QChar c : net)
        VERIFIE(c.unicode() >= 32);
    VERIFIE(!net.startsWith(' ') && !net.endsWith(' '));
    return 0;
}
