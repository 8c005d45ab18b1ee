// The real sound output: libsndfile decodes, a QAudioSink plays on the default device.
#pragma once

#include "voice/audio_output.h"
#include "voice/decodage.h"

#include <QElapsedTimer>
#include <QTimer>

class QAudioSink;

class SortieAudioQt final : public AudioOutput {
  public:
    explicit SortieAudioQt(QObject* parent = nullptr);
    ~SortieAudioQt() override;

    bool Occupe() const override { return m_sink != nullptr || m_demarrage; }
    bool JoueMemoire(const QByteArray& wav) override;
    bool JoueFichier(const QString& chemin) override;

  private:
    bool Demarre(std::optional<Pcm> pcm);
    void Surveille();
    void Arrete();

    // Each sound has its own sink, which owns the buffer it reads; both are let go with
    // deleteLater, never while the sink may still be inside a call of its own.
    QAudioSink* m_sink = nullptr;
    bool m_demarrage = false;
    qint64 m_dureeUs = 0;
    QElapsedTimer m_chrono;
    QTimer m_veille; // watches for the end of the sound
};
