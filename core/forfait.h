// The monthly flat-rate allowance.
#pragma once

#include "core/etat.h"
#include "settings/reglages.h"

#include <QDate>

// Remaining allowance R in seconds, from HReste; 0 when HReste is not a time of day.
qint32 LitReste(const Reglages& r);

// HReste := FormatDuree(R - n); callers consume only when R >= n.
void Consomme(Reglages& r, int n);

// Moves DValide on by one month (the day cut back to the month's end) and refills HReste
// when `aujourdhui` is past DValide. A DValide that does not read as a date leaves both
// fields alone. Returns true when it renewed.
bool VerifieRenouvellement(const QDate& aujourdhui, int k, Reglages& r);

// The HReste text after a refill for option k.
QString RemplissageForfait(int k, const Reglages& r);
