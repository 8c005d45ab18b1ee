/*
 * Loads the bilan module's entry by its name, entry and version each time it is asked for, and
 * warns the user with the loader's reasons when no entry comes back.
 */
#include "history/demande_bilan.h"

#include "base/dialogues.h"
#include "base/module.h"

#include <QCoreApplication>

OuvreBilan ModuleBilan(Dialogues& d) {
    QString erreurs;
    const auto ouvre = reinterpret_cast<OuvreBilan>(
        ChargeModule(QStringLiteral(HV_NOM_MODULE_BILAN), kOuvreBilan, kVersionBilan, erreurs));
    // A null entry is returned as it is, after the warning, so the caller shows no window.
    if (!ouvre)
        d.Avertissement(QCoreApplication::translate(
                            "DemandeBilan", "Le bilan ne peut pas s'afficher : le module %1 ne "
                                            "se charge pas.%2")
                            .arg(QStringLiteral(HV_NOM_MODULE_BILAN), erreurs),
                        QCoreApplication::translate("DemandeBilan", "Bilan"));
    return ouvre;
}
