/*
 * Holds the five tariff options' captions and defaults, and selects one. ChargeOptionTarif clamps
 * the index and records it in the settings. It then hands LitTarifOption a lookup from each key to
 * this option's default, reads the prices with CalculeMontants, and returns which allowance fields
 * may be edited. The captions are only marked for translation here, in the PageOptions context.
 */
#include "settings/tarifs.h"

#include "settings/catalogue.h"
#include "settings/magasin.h"

#include <QCoreApplication>

// The labels and tooltips are translated where the Options page shows them.
const std::array<OptionTarif, 5> OptionsTarif = {{
    {QT_TRANSLATE_NOOP("PageOptions", "Tarif normal"),
     QT_TRANSLATE_NOOP("PageOptions",
                       "Tarif de base les 3 premières minutes, puis tarif à la seconde"),
     "08:00", "19:00", "06:00", "00:00:00", "0.28", "0.14", "0.74"},
    {QT_TRANSLATE_NOOP("PageOptions", "Forfait local 6h/mois"),
     QT_TRANSLATE_NOOP("PageOptions", "Tarif normal dans la fourchette des heures indiqués."),
     "08:00", "18:00", "06:00", "06:00:00", "0.28", "0.14", "0.74"},
    {QT_TRANSLATE_NOOP("PageOptions", "Primaliste 50% après 22h00"),
     QT_TRANSLATE_NOOP("PageOptions", "Forfait de 20h à 50% apres 22h00"), "08:00", "19:00",
     "06:00", "20:00:00", "0.28", "0.14", "0.74"},
    {QT_TRANSLATE_NOOP("PageOptions", "Tarif spécial (voir info bulle)"),
     QT_TRANSLATE_NOOP("PageOptions",
                       "ATTENTION : Tiens compte des prix et heures affichés (toute minute "
                       "entamée est dûe pas de credit temps et de jours particuliers)."),
     "00:00", "00:00", "06:00", "00:00:00", "0.22", "0.22", "0.74"},
    {QT_TRANSLATE_NOOP("PageOptions", "Autre forfait"),
     QT_TRANSLATE_NOOP(
         "PageOptions",
         "ATTENTION : Tiens compte des prix et heures affichés en dehors du forfait."),
     "08:00", "19:00", "06:00", "10:00:00", "0.28", "0.14", "0.74"},
}};

// Fields go in the order Base, HForfait, HReste, DValide. Options 1 and 2 lock only the base,
// option 3 locks all four, and option 4 frees all.
Editables EditablesOption(int indice) {
    switch (indice) {
    case 1:
    case 2:
        return {true, false, true, true};
    case 3:
        return {false, false, false, false};
    case 4:
        return {true, true, true, true};
    default: // option 0 is priced with the base charge: its base stays editable
        return {true, false, false, false};
    }
}

Editables ChargeOptionTarif(const Magasin& m, Reglages& r, EtatComptage& c, int indice) {
    // An index outside 0..4, say 7 or -1, falls back to option 0, so OptionsTarif is never read
    // out of range.
    const int n = indice >= 0 && indice <= 4 ? indice : 0;
    const OptionTarif& o = OptionsTarif[n];
    r.OptTarif = n;
    const std::pair<const QString&, const char*> defauts[] = {
        {Cle::HDebut, o.HrDeb},  {Cle::HFin, o.HrFin},       {Cle::HForfait, o.HForfait},
        {Cle::HReste, o.HReste}, {Cle::TarifPlein, o.Plein}, {Cle::TarifReduit, o.Demi},
        {Cle::TarifBase, o.Base}};
    // The lookup gives this option's default for each key listed above and nullptr for any other
    // key.
    LitTarifOption(m, r, c, [&defauts](const QString& cle) -> const char* {
        for (const auto& [nom, defaut] : defauts)
            if (nom == cle) return defaut;
        return nullptr;
    });
    // Run after the texts are loaded, so the amounts match the new option's prices.
    CalculeMontants(r);
    return EditablesOption(n);
}
