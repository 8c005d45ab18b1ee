// When the idle meter has something new to show: the next instant at which the idle icon's
// colour, the day (its holidays, the allowance's renewal) or the year can change.
#pragma once

#include "settings/reglages.h"

#include <QDateTime>

// The start of the next minute whose tariff (EtatTarif, under the options `r`) differs from
// that of `maintenant`'s minute, or the next midnight, whichever comes first; never later
// than the next change of the local time's offset (summer time), after which local time
// runs on from another hour. Every renewal of the data allowance falls at a midnight, so
// the idle meter is awake at each.
QDateTime ProchainChangement(const Reglages& r, const QDateTime& maintenant);
