// The metering state: what the metering changes as time and bytes are used, apart from the
// options. Owned once by the program; the monitor, the cost rules and the close change it,
// the pages and the tray read it. Saved with the options in the settings file (same keys as
// the fields) and by the journal of the open connection.
#pragma once

#include <QDate>
#include <QtGlobal>

struct EtatComptage {
    // The time allowance left, in seconds: "hh:mm:ss" in the files (hours 00 to 99), under
    // the key of the tariff option in force.
    qint64 HReste = 0;
    // Its last valid day, a long date in the files; invalid: none, never renewed.
    QDate DValide;
    // The monthly data allowance: the bytes left this period, the next renewal (invalid: not
    // dated yet) and the last warning given this period (0, 80 or 100).
    quint64 ResteDonnees = 0;
    QDate RenouvellementDonnees;
    int AlerteDonnees = 0;
    // The monthly budget: the last warning given in its period (0; 1 for the early one, at
    // this pace; 80 or 100) and the first day of the period it belongs to (invalid: none yet).
    int AlerteBudget = 0;
    QDate PeriodeBudget;
    // Connections opened since the clock was last set.
    int ComptNbConnect = 0;

    bool operator==(const EtatComptage&) const = default;
};
