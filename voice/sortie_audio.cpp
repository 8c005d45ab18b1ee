#include "voice/sortie_audio.h"

#include "voice/lecteur_son.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

// Beside the program, in the installed layout, then where the build made it: the build's
// copy only for a program that runs from the build folder, so an installed program never
// loads code from a folder it does not own.
QStringList CheminsModule() {
    QStringList chemins;
    const QString nom = QStringLiteral(HV_NOM_MODULE_SON);
    const QString construction = QStringLiteral(HV_DOSSIER_CONSTRUCTION) + '/';
    if (!QCoreApplication::instance()) return {QStringLiteral(HV_MODULE_SON_CONSTRUIT)};
    const QString ici = QCoreApplication::applicationDirPath();
    chemins << ici + '/' + nom << ici + "/../lib/horavox/" + nom;
    if ((ici + '/').startsWith(construction)) chemins << QStringLiteral(HV_MODULE_SON_CONSTRUIT);
    return chemins;
}

CreeLecteurSon ChargeModule() {
    QString erreurs;
    for (const QString& chemin : CheminsModule()) {
        if (!QFileInfo::exists(chemin)) continue;
        QLibrary module(chemin); // never unloaded: the player's code stays in use
        if (auto cree = reinterpret_cast<CreeLecteurSon>(module.resolve(kCreeLecteurSon)))
            return cree;
        erreurs += "\n  " + module.errorString();
    }
    qWarning("Horavox : le module de son %s ne se charge pas, aucun son ne sera joué.%s",
             HV_NOM_MODULE_SON, qPrintable(erreurs));
    return nullptr;
}

} // namespace

SortieAudioQt::SortieAudioQt(QObject* parent) : AudioOutput(parent) {}

SortieAudioQt::~SortieAudioQt() = default;

LecteurSon* SortieAudioQt::Lecteur() {
    if (!m_essaye) {
        m_essaye = true;
        if (const CreeLecteurSon cree = ChargeModule())
            m_lecteur.reset(cree([this] { emit termine(); }));
    }
    return m_lecteur.get();
}

bool SortieAudioQt::Occupe() const {
    return m_lecteur && m_lecteur->Occupe();
}

bool SortieAudioQt::JoueMemoire(const QByteArray& wav) {
    LecteurSon* l = Lecteur();
    return l && l->JoueMemoire(wav);
}

bool SortieAudioQt::JoueFichier(const QString& chemin) {
    LecteurSon* l = Lecteur();
    return l && l->JoueFichier(chemin);
}

std::unique_ptr<AudioOutput> CreeSortieAudio() {
    return std::make_unique<SortieAudioQt>();
}
