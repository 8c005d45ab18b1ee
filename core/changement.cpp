#include "core/changement.h"

#include "base/dates.h"
#include "core/cout.h"
#include "holidays/feries.h"

#include <QTimeZone>

namespace {

// "hh:mm", as the monitor compares it with HrDeb and HrFin.
QString HeureMinute(int minute) {
    const char t[5] = {char('0' + minute / 600), char('0' + minute / 60 % 10), ':',
                       char('0' + minute % 60 / 10), char('0' + minute % 10)};
    return QString::fromLatin1(t, 5);
}

} // namespace

QDateTime ProchainChangement(const Reglages& r, const QDateTime& maintenant) {
    const QDate jour = maintenant.date();
    const QTime heure = maintenant.time();
    const int minute = heure.hour() * 60 + heure.minute();
    const TableFeries feries = CalculFeries(jour.year());
    const int w = JourSemaine(jour);
    // The option as the monitor gives it: EtatTarif sets apart only option 3.
    const auto plein = [&](int m) {
        return EtatTarif(ContexteTarif{HeureMinute(m), r.OptTarif, w, jour, &feries}, r);
    };
    const bool maintenantPlein = plein(minute);
    int suivante = minute + 1;
    while (suivante < 24 * 60 && plein(suivante) == maintenantPlein)
        ++suivante;
    // Local time runs at the rate of the wall clock until the offset changes.
    const qint64 attenteMs = qint64(suivante) * 60'000 - heure.msecsSinceStartOfDay();
    const QDateTime cible = maintenant.addMSecs(attenteMs);
    const QTimeZone::OffsetData changement = QTimeZone::systemTimeZone().nextTransition(maintenant);
    if (changement.atUtc.isValid() && changement.atUtc < cible)
        return changement.atUtc.toLocalTime();
    return cible;
}
