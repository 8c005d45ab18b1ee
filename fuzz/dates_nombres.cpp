// LitDateLongue, LireNombre and LitMontant over any text.
#include "base/dates.h"
#include "base/montant.h"
#include "commun.h"
#include "history/historique.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
    const QByteArray octets(reinterpret_cast<const char*>(d), qsizetype(n));
    const QString texte = DeCp1252(octets.constData(), octets.size());

    const QDate jour = LitDateLongue(texte);
    if (jour.isValid()) VERIFIE(LitDateLongue(texte) == jour);

    const double v = LireNombre(octets.constData(), octets.size());
    VERIFIE(std::isfinite(v));
    // The text and the bytes read alike: characters outside ASCII end the number either way.
    const double w = LireNombre(texte);
    VERIFIE(v == w || (std::isnan(v) && std::isnan(w)));

    // An amount that reads writes back as a text that reads as the same amount, to the
    // centime.
    if (const auto m = LitMontant(texte, ",")) {
        const auto relu = LitMontant(FormatMontant(*m, ","), ",");
        VERIFIE(relu && relu->CentimesArrondis() == m->CentimesArrondis());
    }
    return 0;
}
