#include "base/module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

QFunctionPointer ChargeModule(const QString& nom, const QString& construit,
                              const QString& dossierConstruction, const char* symbole,
                              QString& erreurs) {
    QStringList chemins;
    if (!QCoreApplication::instance()) {
        chemins << construit;
    } else {
        const QString ici = QCoreApplication::applicationDirPath();
        chemins << ici + '/' + nom << ici + "/../lib/horavox/" + nom;
        if ((ici + '/').startsWith(dossierConstruction + '/')) chemins << construit;
    }
    for (const QString& chemin : chemins) {
        if (!QFileInfo::exists(chemin)) continue;
        QLibrary module(chemin); // never unloaded: the module's code stays in use
        if (QFunctionPointer f = module.resolve(symbole)) return f;
        erreurs += "\n  " + module.errorString();
    }
    return nullptr;
}
