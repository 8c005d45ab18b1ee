#include "history/demande_bilan.h"

#include "base/dialogues.h"
#include "base/module.h"

OuvreBilan ModuleBilan(Dialogues& d) {
    QString erreurs;
    const auto ouvre = reinterpret_cast<OuvreBilan>(
        ChargeModule(QStringLiteral(HV_NOM_MODULE_BILAN), kOuvreBilan, kVersionBilan, erreurs));
    if (!ouvre)
        d.Avertissement("Le bilan ne peut pas s'afficher : le module " HV_NOM_MODULE_BILAN
                        " ne se charge pas." +
                            erreurs,
                        QStringLiteral("Bilan"));
    return ouvre;
}
