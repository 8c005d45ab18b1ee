// The options a user of the year 2000 would have: 0,28 F and 0,14 F a minute, 0,74 F
// for the first three minutes, full rate from 08:00 to 19:00.
#pragma once

#include "base/generale.h"
#include "core/etat_comptage.h"
#include "settings/reglages.h"

inline Reglages TarifsTest(int k) {
    DefinitSepDecimal(",");
    Reglages r;
    r.OptTarif = k;
    r.HrDeb = "08:00";
    r.HrFin = "19:00";
    r.HForfait = "06:00";
    r.Plein = "0,28";
    r.Demi = "0,14";
    r.Base = "0,74";
    CalculeMontants(r);
    return r;
}

// Their allowance: `reste` left ("hh:mm:ss"), valid up to 31 December 2000.
inline EtatComptage ComptageTest(const QString& reste = "06:00:00") {
    EtatComptage f;
    f.HReste = LitDuree(reste).value_or(0);
    f.DValide = QDate(2000, 12, 31);
    return f;
}
