// The monthly flat-rate allowance.
#pragma once

#include "core/etat_comptage.h"
#include "settings/reglages.h"

#include <QDate>

// Remaining allowance R in seconds; 0 for a remainder of a day or more, which does not read
// as the time of day it is written as ("24:00:00").
qint32 LitReste(const EtatComptage& c);

// R := R - n; callers consume only when R >= n.
void Consomme(EtatComptage& c, int n);

// Moves DValide on by one month (the day cut back to the month's end) and refills HReste
// when `aujourdhui` is past DValide. Without a DValide, both stay as they are. Returns true
// when it renewed.
bool VerifieRenouvellement(const QDate& aujourdhui, int k, const Reglages& r, EtatComptage& c);

// The allowance after a refill for option k, in seconds.
qint64 RemplissageForfait(int k, const Reglages& r);
