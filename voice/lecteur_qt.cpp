// The module horavox_son: libsndfile decodes, a QAudioSink plays on the default device.
#include "voice/decodage.h"
#include "voice/lecteur_son.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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
        m_fini = true;
        Arrete();
        AttendsLeServeur();
        LibereTout();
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
    void Retire(QAudioSink* sink);
    void Jette(QAudioSink* sink);
    void LibereRetires();
    void AttendsLeServeur();
    void LibereTout();

    std::function<void()> m_fin;
    // Each sound has its own sink, which owns the buffer it reads. The player owns every
    // sink not yet being deleted, so that none outlives it. They have no parent: a sink's
    // destructor runs the event loop (~QPulseAudioSink), which may destroy the player
    // itself, and a sink being deleted must then not be deleted a second time.
    std::shared_ptr<std::vector<QAudioSink*>> m_possedes =
        std::make_shared<std::vector<QAudioSink*>>();
    QAudioSink* m_sink = nullptr;
    // Stopped sinks whose stream the sound server may not have dropped yet: Qt 6.4's
    // PulseAudio sink asks for a drain with itself as the callback's data when its sound
    // runs out, and stopping does not cancel that drain. Such a sink may be deleted only
    // once the server has answered a request made after it stopped: it answers in order,
    // and libpulse cancels the drain when the stream's end is acknowledged.
    std::vector<QAudioSink*> m_retires;
    bool m_demarrage = false;
    bool m_fini = false; // being destroyed: nothing new starts
    qint64 m_dureeUs = 0;
    QElapsedTimer m_chrono;
    QTimer m_veille; // watches for the end of the sound
};

bool LecteurQt::Demarre(std::optional<Pcm> pcm) {
    if (!pcm || m_fini) return false;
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
    m_possedes->push_back(sink);
    tampon->setParent(sink);
    m_demarrage = true;
    sink->start(tampon);
    m_demarrage = false;
    // Without a sound server the sink stays stopped with an error, it never had a stream.
    if (sink->state() == QAudio::StoppedState) {
        Jette(sink);
        return false;
    }
    if (sink->error() != QAudio::NoError) {
        Retire(sink);
        return false;
    }
    // Its stream is open: the server has answered, the sinks stopped before are free.
    LibereRetires();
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
    if (QAudioSink* sink = std::exchange(m_sink, nullptr)) Retire(sink);
}

void LecteurQt::Retire(QAudioSink* sink) {
    sink->stop();
    m_retires.push_back(sink);
}

// Deleting a sink runs the event loop (~QPulseAudioSink): never inside a call of ours, and
// the player no longer owns it once its deletion has begun.
void LecteurQt::Jette(QAudioSink* sink) {
    QTimer::singleShot(0, sink, [possedes = std::weak_ptr(m_possedes), sink] {
        if (auto p = possedes.lock()) std::erase(*p, sink);
        delete sink;
    });
}

void LecteurQt::LibereRetires() {
    for (QAudioSink* s : std::exchange(m_retires, {}))
        Jette(s);
}

// Opening a stream is a request the server answers after every stream closed before it is
// gone. Without a server the streams are gone already; without an application no sink
// can start (its timer needs the event loop).
void LecteurQt::AttendsLeServeur() {
    if (m_retires.empty() || !QCoreApplication::instance()) return;
    const QAudioDevice appareil = QMediaDevices::defaultAudioOutput();
    if (appareil.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSink temoin(appareil, format);
    temoin.start();
    temoin.stop();
}

void LecteurQt::LibereTout() {
    m_retires.clear();
    // A sink's destructor runs the event loop, which may delete others already handed to
    // Jette: each leaves the list before its deletion starts.
    while (!m_possedes->empty()) {
        QAudioSink* s = m_possedes->back();
        m_possedes->pop_back();
        delete s;
    }
}

} // namespace

extern "C" Q_DECL_EXPORT int hv_version_interface() {
    return kVersionLecteurSon;
}

extern "C" Q_DECL_EXPORT LecteurSon* hv_cree_lecteur_son(std::function<void()> fin) {
    return new LecteurQt(std::move(fin));
}
