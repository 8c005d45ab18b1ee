// The five tariff options: their captions, their own defaults and which fields the
// user may edit under each.
#pragma once

#include "core/etat_comptage.h"
#include "settings/reglages.h"

#include <QString>
#include <array>

class Magasin;

struct OptionTarif {
    QString Libelle;
    QString InfoBulle;
    // Defaults used when the option's own keys are absent.
    const char *HrDeb, *HrFin, *HForfait, *HReste;
    const char* Plein;
    const char* Demi;
    const char* Base;
};

extern const std::array<OptionTarif, 5> OptionsTarif;

// Which of the allowance and base fields are editable; the others always are.
struct Editables {
    bool Base = true;
    bool HForfait = true;
    bool HReste = true;
    bool DValide = true;
    bool operator==(const Editables&) const = default;
};

// The editable states under option `indice` (0 to 4; any other index reads as 0).
Editables EditablesOption(int indice);

// Selecting option `indice`: selects it in `r`, loads its own saved hours and prices, its
// remaining allowance into `c` (or their defaults) and the shared allowance length, reads
// the prices (CalculeMontants), and returns the editable states. DValide and Unite stay
// as they are. The caller marks the settings as changed.
Editables ChargeOptionTarif(const Magasin& m, Reglages& r, EtatComptage& c, int indice);
