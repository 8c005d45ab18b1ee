// The monthly data allowance: the bytes a connection uses, taken from what is left, its
// renewal on a day of the month, the warnings at 80 % and 100 % and the price beyond it.
#pragma once

#include "base/montant.h"
#include "core/etat_comptage.h"
#include "core/volume.h"
#include "settings/reglages.h"

#include <QDate>
#include <vector>

// The bytes of a step the allowance counts: received only, or both directions.
quint64 OctetsDecomptes(const Volumes& pas, bool recuesSeules);

// The first renewal strictly after `jour` for an allowance renewed on day `jourMois` of
// each month, a month shorter than that renewing on its last day (31: 31 January,
// 28 or 29 February, 31 March).
QDate ProchainRenouvellement(const QDate& jour, int jourMois);
// The renewal on or before `jour`, by the same rule: the first day of the allowance's
// period that holds `jour`.
QDate DernierRenouvellement(const QDate& jour, int jourMois);

// On `jour` (the renewal comes at its 00:00): once the renewal date has come, refills the
// allowance, re-arms its warnings and moves the date on to the next renewal; an allowance
// without a date is dated without a refill. Nothing without an allowance. True when it
// changed anything.
bool RenouvelleDonnees(const QDate& jour, const Reglages& r, EtatComptage& c);

// An allowance of some size, all used: the tray shows it until the renewal.
bool DonneesEpuisees(const Reglages& r, const EtatComptage& c);

// Takes `octets` from the bytes left; returns those the allowance could not cover.
quint64 ConsommeDonnees(const Reglages& r, EtatComptage& c, quint64 octets);

// The warnings due now, in order: 80 once 80 % of the allowance is used, 100 once it is all
// used; each is given once a period (AlerteDonnees), both at once when both are due. An
// allowance of 0 has none.
std::vector<int> AlertesDonneesDues(const Reglages& r, EtatComptage& c);

// The price of `octets` beyond the allowance at `prixMo` the Mo (10^6 bytes), to the unit
// of Montant: from a running total, so a connection's price beyond never drifts. Exact for
// any count of bytes; past the largest amount, Montant::Max().
Montant PrixHorsForfait(quint64 octets, const Montant& prixMo);
