// The time service's reply, and an HTTP Date field, over any bytes.
#include "clock/temps_internet.h"
#include "commun.h"

#include <QLocale>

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
    // A Date field that reads is the one fixed form: written back, it is the same bytes.
    const auto date = LitDateHttp(reponse);
    if (date && date->date().year() >= 1000 && !reponse.contains(":60 ")) {
        VERIFIE(date->isValid() && date->timeSpec() == Qt::UTC);
        VERIFIE(QLocale::c().toString(*date, "ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1() ==
                reponse);
    }
    return 0;
}
