// The module horavox_son: libsndfile decodes, a QAudioSink plays on the default device.
#include "voice/decodage.h"
#include "voice/lecteur_son.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMediaDevices>
#include <QTimer>
#include <utility>

namespace {

// A sound whose end never comes (a sound server gone mid-clip) is given up this long
// after it should have ended, so that the queue goes on.
constexpr qint64 kMargeMs = 5000;
constexpr int kVeilleMs = 5;

bool Repond(const QString& prise) {
    if (!QFileInfo::exists(prise)) return false;
    QLocalSocket s;
    s.connectToServer(prise);
    const bool ok = s.waitForConnected(200);
    s.abort();
    return ok;
}

// When Qt Multimedia finds no sound server the first time it is used, it never looks
// again: a program started before its sound server would stay silent for good (a server
// that goes and comes back later is found again by Qt itself). So Qt is only woken once a
// server answers where libpulse looks for it. When in doubt (a network server, no runtime
// folder) Qt is left to look for itself.
bool ServeurPresent() {
    const QString serveurs = qEnvironmentVariable("PULSE_SERVER");
    if (!serveurs.isEmpty()) {
        for (QString s : serveurs.split(' ', Qt::SkipEmptyParts)) {
            if (s.startsWith('{')) s = s.mid(s.indexOf('}') + 1);
            if (s.startsWith("unix:")) s = s.mid(5);
            if (!s.startsWith('/') || Repond(s)) return true;
        }
        return false;
    }
    QStringList prises{"/var/run/pulse/native"};
    if (qEnvironmentVariableIsSet("PULSE_RUNTIME_PATH"))
        prises << qEnvironmentVariable("PULSE_RUNTIME_PATH") + "/native";
    const QString execution = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (execution.isEmpty()) return true;
    prises << execution + "/pulse/native";
    for (const QString& p : prises)
        if (Repond(p)) return true;
    return false;
}

// Qt Multimedia has found a sound server once: it keeps track of it from then on.
bool qtPret = false;

class LecteurQt final : public LecteurSon {
  public:
    explicit LecteurQt(std::function<void()> fin) : m_fin(std::move(fin)) {
        m_veille.setInterval(kVeilleMs);
        m_veille.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_veille, &QTimer::timeout, [this] { Surveille(); });
    }
    ~LecteurQt() override {
        m_veille.stop();
        delete std::exchange(m_sink, nullptr); // no event loop may run after this
    }

    bool Occupe() const override { return m_sink != nullptr || m_demarrage; }
    bool JoueMemoire(const QByteArray& wav) override {
        return !Occupe() && Demarre(DecodeMemoire(wav));
    }
    bool JoueFichier(const QString& chemin) override {
        return !Occupe() && Demarre(DecodeFichier(chemin));
    }

  private:
    bool Demarre(std::optional<Pcm> pcm);
    void Surveille();
    void Arrete();

    std::function<void()> m_fin;
    // Each sound has its own sink, which owns the buffer it reads; both are let go with
    // deleteLater, never while the sink may still be inside a call of its own.
    QAudioSink* m_sink = nullptr;
    bool m_demarrage = false;
    qint64 m_dureeUs = 0;
    QElapsedTimer m_chrono;
    QTimer m_veille; // watches for the end of the sound
};

bool LecteurQt::Demarre(std::optional<Pcm> pcm) {
    if (!pcm) return false;
    if (!qtPret && !ServeurPresent()) return false;
    const QAudioDevice appareil = QMediaDevices::defaultAudioOutput();
    if (appareil.isNull()) return false;
    qtPret = true;
    QAudioFormat format;
    format.setSampleRate(pcm->frequence);
    format.setChannelCount(pcm->canaux);
    format.setSampleFormat(QAudioFormat::Int16);

    auto* tampon = new QBuffer;
    tampon->setData(pcm->echantillons);
    tampon->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(appareil, format);
    tampon->setParent(sink);
    m_demarrage = true;
    sink->start(tampon);
    m_demarrage = false;
    // Without a sound server the sink stays stopped with an error and says nothing more.
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        sink->stop();
        sink->deleteLater();
        return false;
    }
    m_sink = sink;
    m_dureeUs = pcm->DureeUs();
    m_chrono.start();
    m_veille.start();
    return true;
}

void LecteurQt::Surveille() {
    if (!m_sink) return;
    // The sink goes idle once the data has reached the server, before it is heard:
    // stopping then would cut the end of the sound. The played time tells the truth.
    const bool entendu = m_sink->processedUSecs() >= m_dureeUs;
    const bool perdu =
        m_sink->state() == QAudio::StoppedState || m_chrono.elapsed() > m_dureeUs / 1000 + kMargeMs;
    if (!entendu && !perdu) return;
    Arrete();
    m_fin();
}

void LecteurQt::Arrete() {
    m_veille.stop();
    if (QAudioSink* sink = std::exchange(m_sink, nullptr)) {
        sink->stop();
        sink->deleteLater();
    }
}

} // namespace

extern "C" Q_DECL_EXPORT LecteurSon* hv_cree_lecteur_son(std::function<void()> fin) {
    return new LecteurQt(std::move(fin));
}
