// One record of the history file "Horavox.dat": 72 bytes of Windows-1252 text, as the
// history, the waiting records and the side file of volumes all keep it.
#pragma once

#include <QtGlobal>

struct HistoriqueConnexion {
    char DateConnexion[32]; // long date of the start, "mardi 14 décembre 1999"
    char HeureDebut[10];    // "hh:mm:ss"
    char HeureFin[10];      // "hh:mm:ss"
    char Duree[10];         // FormatDuree of the seconds from start to end
    char Prix[10];          // "12.50": a full stop and two decimals
};
static_assert(sizeof(HistoriqueConnexion) == 72, "a history record is 72 bytes");

inline constexpr qint64 kTailleHistorique = 72;
