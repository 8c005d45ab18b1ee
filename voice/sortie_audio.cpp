/*
 * Wraps a player from a separately loaded sound module behind the AudioOutput interface. Lecteur
 * creates the player on the first JoueMemoire or JoueFichier call. Until then, and while loading
 * keeps failing, the queries report no sound in progress and the play calls return false. Once the
 * player exists, its end-of-sound callback re-emits termine.
 */
#include "voice/sortie_audio.h"

#include "base/module.h"
#include "voice/lecteur_son.h"

#include <QCoreApplication>

namespace {

// Each sound asked for while the module is missing looks for it again; the reason is told
// once, and again only when it changes.
CreeLecteurSon ChargeLecteur(QString& dejaDit) {
    QString erreurs;
    const auto cree = reinterpret_cast<CreeLecteurSon>(ChargeModule(
        QStringLiteral(HV_NOM_MODULE_SON), kCreeLecteurSon, kVersionLecteurSon, erreurs));
    if (!cree && erreurs != dejaDit) {
        qWarning("%s", qPrintable(QCoreApplication::translate(
                                      "SortieAudio", "Horavox : le module de son %1 ne se charge "
                                                     "pas, aucun son ne sera joué.%2")
                                      .arg(QStringLiteral(HV_NOM_MODULE_SON), erreurs)));
        dejaDit = erreurs;
    }
    return cree;
}

} // namespace

SortieAudioQt::SortieAudioQt(QObject* parent) : AudioOutput(parent) {}

SortieAudioQt::~SortieAudioQt() = default;

LecteurSon* SortieAudioQt::Lecteur() {
    if (!m_lecteur) {
        if (const CreeLecteurSon cree = ChargeLecteur(m_erreurDite))
            m_lecteur.reset(cree([this] { emit termine(); }));
    }
    return m_lecteur.get();
}

bool SortieAudioQt::Occupe() const {
    return EnCours() > 0;
}

bool SortieAudioQt::Accepte() const {
    // With kAvance at 2, a new sound is accepted while 0, 1 or 2 are in progress.
    return EnCours() <= kAvance;
}

int SortieAudioQt::EnCours() const {
    // The queries never load the module, so they read zero before the first sound.
    return m_lecteur ? m_lecteur->EnCours() : 0;
}

void SortieAudioQt::OublieSuivants() {
    // With no player there are no queued sounds to drop, so this does nothing.
    if (m_lecteur) m_lecteur->OublieSuivants();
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
