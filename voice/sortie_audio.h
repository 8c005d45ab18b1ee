// The real sound output. The sound libraries are loaded at the first sound, not at start:
// the player lives in the module horavox_son (see lecteur_son.h).
#pragma once

#include "voice/audio_output.h"

#include <QString>
#include <memory>

class LecteurSon;

class SortieAudioQt final : public AudioOutput {
  public:
    explicit SortieAudioQt(QObject* parent = nullptr);
    ~SortieAudioQt() override;

    bool Occupe() const override;
    bool Accepte() const override;
    int EnCours() const override;
    bool JoueMemoire(const QByteArray& wav) override;
    bool JoueFichier(const QString& chemin) override;
    void OublieSuivants() override;

    // Sounds handed to the player ahead of the one being heard, at most.
    static constexpr int kAvance = 2;

    // The module has been loaded: a sound has been asked for.
    bool ModuleCharge() const { return m_lecteur != nullptr; }

  private:
    LecteurSon* Lecteur();

    std::unique_ptr<LecteurSon> m_lecteur;
    QString m_erreurDite; // why the module did not load, as last told
};
