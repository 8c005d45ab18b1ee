#include "voice/sortie_audio.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace {
// A sound whose end never comes (a sound server gone mid-clip) is given up this long
// after it should have ended, so that the queue goes on.
constexpr qint64 kMargeMs = 2000;
constexpr int kVeilleMs = 5;
} // namespace

SortieAudioQt::SortieAudioQt(QObject* parent) : AudioOutput(parent) {
    m_veille.setInterval(kVeilleMs);
    m_veille.setTimerType(Qt::PreciseTimer);
    connect(&m_veille, &QTimer::timeout, this, &SortieAudioQt::Surveille);
}

SortieAudioQt::~SortieAudioQt() {
    Arrete();
}

bool SortieAudioQt::JoueMemoire(const QByteArray& wav) {
    if (Occupe()) return false;
    return Demarre(DecodeMemoire(wav));
}

bool SortieAudioQt::JoueFichier(const QString& chemin) {
    if (Occupe()) return false;
    return Demarre(DecodeFichier(chemin));
}

bool SortieAudioQt::Demarre(std::optional<Pcm> pcm) {
    if (!pcm) return false;
    const QAudioDevice appareil = QMediaDevices::defaultAudioOutput();
    if (appareil.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(pcm->frequence);
    format.setChannelCount(pcm->canaux);
    format.setSampleFormat(QAudioFormat::Int16);

    m_dureeUs = pcm->DureeUs();
    m_pcm = std::move(pcm->echantillons);
    m_tampon.setData(m_pcm);
    m_tampon.open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(appareil, format);
    m_sink->start(&m_tampon);
    // Without a sound server the sink stays stopped with an error and says nothing more.
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        Arrete();
        return false;
    }
    m_chrono.start();
    m_veille.start();
    return true;
}

void SortieAudioQt::Surveille() {
    if (!m_sink) return;
    // The sink goes idle once the data has reached the server, before it is heard:
    // stopping then would cut the end of the sound. The played time tells the truth.
    const bool entendu = m_sink->processedUSecs() >= m_dureeUs;
    const bool perdu =
        m_sink->state() == QAudio::StoppedState || m_chrono.elapsed() > m_dureeUs / 1000 + kMargeMs;
    if (!entendu && !perdu) return;
    Arrete();
    emit termine();
}

void SortieAudioQt::Arrete() {
    m_veille.stop();
    if (m_sink) {
        m_sink->stop();
        m_sink.reset();
    }
    m_tampon.close();
    m_pcm.clear();
}

std::unique_ptr<AudioOutput> CreeSortieAudio() {
    return std::make_unique<SortieAudioQt>();
}
