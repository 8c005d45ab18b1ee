// The price of every second of a connection, by tariff option.
#pragma once

#include "core/etat.h"
#include "core/etat_comptage.h"
#include "holidays/feries.h"
#include "settings/reglages.h"

#include <QDate>
#include <QString>

// What a tick knows when it prices a second.
struct ContexteTarif {
    QString T;                           // current time "hh:mm"
    int k = 0;                           // tariff option index, taken at the start of the tick
    int w = 1;                           // weekday, 1 Sunday … 7 Saturday
    QDate jour;                          // today
    const TableFeries* feries = nullptr; // the holiday table the monitor uses (none: no holiday)
};

// Both steps work on exact amounts (the prices read when the options were loaded). A price
// that did not read leaves PrixTemps as it was; the allowance `f` and the icon of the
// row still follow. A second the allowance cannot cover sets DepasseAnnonce.

// Start step, once, on the tick that opens a connection.
void EtapeDebut(const ContexteTarif& c, const Reglages& r, EtatComptage& f, EtatConnexion& e);

// Tick step, on every tick with the link up; returns the icon ("TELROUGEDEC"/"TELVERTDEC").
QString EtapeTick(const ContexteTarif& c, const Reglages& r, EtatComptage& f, EtatConnexion& e);
// `n` tick steps at once, for seconds that share `c`, the conditions of the time of day
// (MinuteChangementTarif) and the side of the first three minutes, from second
// e.DureeConnexion on: priced as n steps would price them, in constant time.
QString EtapeTicks(const ContexteTarif& c, const Reglages& r, EtatComptage& f, EtatConnexion& e,
                   qint64 n);

// The first minute of the day after `minute` (0 to 1439) at which a condition of the tariff
// that depends on the time of day differs from `minute`'s; 1440 when none does that day.
int MinuteChangementTarif(const Reglages& r, int minute);

// Whether a connection starting now would be charged at the full rate under option k: the
// rule behind the connected icon, for the idle icon (ticks without a connection).
bool EtatTarif(const ContexteTarif& c, const Reglages& r);
