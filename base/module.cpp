/*
 * Finds and loads optional shared libraries. DossiersModules gives the search order, which tests
 * may replace under a mutex. ChargeModule walks that order and checks each file's interface
 * version before resolving the wanted symbol. Each refusal adds an indented line to a message, so
 * the caller learns why every candidate failed.
 */
#include "base/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

namespace {

QMutex verrou;
QStringList remplacement; // guarded by verrou

// A refused module is unloaded, so that a module installed later at the same place is
// read from its new file.
void Rejette(QLibrary& module, QString& raisons, const QString& raison) {
    raisons += "\n  " + raison;
    module.unload();
}

} // namespace

QStringList DossiersModules() {
    {
        QMutexLocker l(&verrou);
        // A copy is returned under the lock, so a replacement made meanwhile cannot change the
        // list a caller walks.
        if (!remplacement.isEmpty()) return remplacement;
    }
    QStringList dossiers;
    bool depuisConstruction = true;
    // Without an application there is no program folder, so the build folder, when compiled in, is
    // the only one.
    if (QCoreApplication::instance()) {
        const QString ici = QCoreApplication::applicationDirPath();
        dossiers << ici << QDir::cleanPath(ici + "/../lib/horavox");
#ifdef HV_DOSSIER_CONSTRUCTION
        // The trailing '/' on both sides stops a folder whose name merely begins with the build
        // folder's name from counting as inside it.
        depuisConstruction = (ici + '/').startsWith(QStringLiteral(HV_DOSSIER_CONSTRUCTION "/"));
#endif
    }
#ifdef HV_DOSSIER_CONSTRUCTION
    const QString construits = QStringLiteral(HV_DOSSIER_CONSTRUCTION "/lib/horavox");
    if (depuisConstruction && !dossiers.contains(construits)) dossiers << construits;
#else
    Q_UNUSED(depuisConstruction);
#endif
    return dossiers;
}

void RemplaceDossiersModules(const QStringList& dossiers) {
    QMutexLocker l(&verrou);
    remplacement = dossiers;
}

QFunctionPointer ChargeModule(const QString& nom, const char* symbole, int version,
                              QString& erreurs) {
    const QStringList dossiers = DossiersModules();
    QString raisons;
    for (const QString& dossier : dossiers) {
        const QString chemin = dossier + '/' + nom;
        if (!QFileInfo::exists(chemin)) continue;
        QLibrary module(chemin); // never unloaded once used: its code stays in use
        if (!module.load()) {
            raisons += "\n  " + module.errorString();
            continue;
        }
        const auto lue = reinterpret_cast<VersionInterface>(module.resolve(kVersionInterface));
        if (!lue) {
            Rejette(module, raisons,
                    QCoreApplication::translate("Module",
                                                "Le module %1 est d'une autre version de Horavox "
                                                "(interface inconnue, attendue %2) ; réinstallez "
                                                "Horavox.")
                        .arg(chemin)
                        .arg(version));
            continue;
        }
        if (const int v = lue(); v != version) {
            Rejette(module, raisons,
                    QCoreApplication::translate("Module",
                                                "Le module %1 est d'une autre version de Horavox "
                                                "(interface %2, attendue %3) ; réinstallez "
                                                "Horavox.")
                        .arg(chemin)
                        .arg(v)
                        .arg(version));
            continue;
        }
        // The library stays loaded after `module` goes out of scope, because QLibrary's destructor
        // does not unload it.
        if (QFunctionPointer f = module.resolve(symbole)) return f;
        raisons += "\n  " + module.errorString();
    }
    // When no reason was recorded, no folder held the file, so the message lists the folders
    // searched.
    if (raisons.isEmpty())
        raisons =
            QCoreApplication::translate("Module", "\n  %1 ne se trouve dans aucun des dossiers %2.")
                .arg(nom, dossiers.join(QStringLiteral(", ")));
    // The reasons are appended, so earlier text in `erreurs` stays.
    erreurs += raisons;
    return nullptr;
}
