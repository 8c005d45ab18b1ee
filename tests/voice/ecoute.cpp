#include "ecoute.h"

#include "voice/audio_output.h"
#include "voice/clips.h"
#include "voice/decodage.h"
#include "voice/file_sons.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sndfile.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// parec's default: 16-bit stereo at 44.1 kHz.
constexpr qint64 kOctetsParSeconde = 44100 * 4;

// The server takes connections on its socket.
bool Accepte(const QString& prise) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray chemin = QFile::encodeName(prise);
    if (size_t(chemin.size()) >= sizeof adresse.sun_path) return false;
    std::copy(chemin.begin(), chemin.end(), adresse.sun_path);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    ::close(s);
    return ok;
}

// Ends a server or a recorder the way a session ends: SIGTERM, then SIGKILL.
void Arrete(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) p.kill();
    p.waitForFinished(1000);
}

// The last lines a server wrote, to tell why it did not come up.
QString FinDuJournal(const QString& journal) {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll().right(800)).trimmed();
}

bool Ecrit(const QString& fichier, const QByteArray& texte) {
    QDir().mkpath(QFileInfo(fichier).path());
    QFile f(fichier);
    return f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size();
}

// Starts a server with its output in `journal`.
QString Lance(QProcess& p, const QString& programme, const QStringList& arguments,
              const QProcessEnvironment& env, const QString& journal) {
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(journal, QIODevice::Append);
    p.setStandardErrorFile(journal, QIODevice::Append);
    p.start(programme, arguments);
    if (!p.waitForStarted(10000)) return programme + " ne démarre pas : " + p.errorString();
    return {};
}

// Polls `pret` until it holds. Fails, saying what it waited for, when the server `p` ends or
// after 30 s.
QString Attends(const std::function<bool()>& pret, QProcess& p, const QString& quoi,
                const QString& journal) {
    QElapsedTimer t;
    t.start();
    while (!pret()) {
        if (p.state() == QProcess::NotRunning || p.waitForFinished(20))
            return p.program() + " s'est arrêté, en attendant " + quoi + " : " +
                   FinDuJournal(journal);
        if (t.elapsed() > 30000)
            return "30 s passées à attendre " + quoi + " de " + p.program() + " : " +
                   FinDuJournal(journal);
    }
    return {};
}

// A pactl command run to its end: what it printed, nothing when it failed.
std::optional<QByteArray> Pactl(const QStringList& arguments) {
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start("pactl", arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(1000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return p.readAllStandardOutput().trimmed();
}

} // namespace

ServeurSon::ServeurSon() {
    m_chemin = m_dossier.path();
    qputenv("XDG_RUNTIME_DIR", m_chemin.toUtf8());
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_RUNTIME_PATH");
    // No server may start by itself when the program looks for one.
    QFile conf(m_chemin + "/client.conf");
    if (conf.open(QIODevice::WriteOnly)) conf.write("autospawn = no\n");
    qputenv("PULSE_CLIENTCONFIG", conf.fileName().toUtf8());
    for (QProcess* p :
         {&m_pulse, &m_parec, &m_pacat, &m_bus, &m_pipewire, &m_wireplumber, &m_pipewirePulse}) {
        // Nothing of theirs reaches the test's output: ctest waits for its pipes to close.
        p->setStandardErrorFile(QProcess::nullDevice());
        p->setStandardOutputFile(QProcess::nullDevice());
    }
}

ServeurSon::~ServeurSon() {
    ArreteEnregistrement();
    for (QProcess* p : {&m_pulse, &m_pipewirePulse, &m_wireplumber, &m_pipewire, &m_bus})
        Arrete(*p);
}

QString ServeurSon::Demarre(GenreServeur genre) {
    m_genre = genre;
    return genre == GenreServeur::PipeWire ? DemarrePipeWire() : DemarrePulseAudio();
}

QString ServeurSon::DemarrePulseAudio() {
    m_pulse.setProcessChannelMode(QProcess::SeparateChannels);
    m_pulse.setStandardErrorFile(m_chemin + "/pa.err");
    m_pulse.start("pulseaudio",
                  {"-n", "--daemonize=no", "--exit-idle-time=-1",
                   "--load=module-null-sink sink_name=nul", "--load=module-native-protocol-unix",
                   "--log-target=file:" + m_chemin + "/pa.log"});
    if (!m_pulse.waitForStarted(5000))
        return "pulseaudio ne démarre pas : " + m_pulse.errorString();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        if (Accepte(m_chemin + "/pulse/native")) return {};
        if (m_pulse.state() == QProcess::NotRunning) break;
        QThread::msleep(20);
    }
    return "pulseaudio n'a pas ouvert sa prise dans " + m_chemin;
}

void ServeurSon::Tue() {
    m_pulse.kill();
    m_pulse.waitForFinished(5000);
    ArreteEnregistrement();
}

// PipeWire as a desktop session runs it, without systemd: a session bus, the graph, its
// session manager, then its PulseAudio server, each waited for before the next starts.
QString ServeurSon::DemarrePipeWire() {
    const QString bus = m_chemin + "/bus";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus);
    // Settings and state of their own: nothing of the user's is read or written.
    env.insert("XDG_CONFIG_HOME", m_chemin + "/config");
    env.insert("XDG_STATE_HOME", m_chemin + "/etat");
    env.remove("PIPEWIRE_RUNTIME_DIR");
    env.remove("PIPEWIRE_REMOTE");
    const QString journal = m_chemin + "/%1.log";
    // The session manager leaves the machine's sound cards, cameras and Bluetooth alone: the
    // null sink is the one output, and a desktop's own server keeps its devices.
    const QString wireplumber = m_chemin + "/config/wireplumber/";
    if (!Ecrit(wireplumber + "main.lua.d/60-sans-materiel.lua",
               "alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\n"
               "libcamera_monitor.enabled = false\n") ||
        !Ecrit(wireplumber + "bluetooth.lua.d/60-sans-materiel.lua",
               "bluez_monitor.enabled = false\n"))
        return "impossible d'écrire la configuration de wireplumber dans " + wireplumber;

    QString erreur = Lance(m_bus, "dbus-daemon",
                           {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + bus},
                           env, journal.arg("bus"));
    if (erreur.isEmpty())
        erreur = Attends([&] { return Accepte(bus); }, m_bus, "la prise du bus " + bus,
                         journal.arg("bus"));
    if (erreur.isEmpty()) erreur = Lance(m_pipewire, "pipewire", {}, env, journal.arg("pipewire"));
    if (erreur.isEmpty())
        erreur = Attends([&] { return Accepte(m_chemin + "/pipewire-0"); }, m_pipewire,
                         "sa prise pipewire-0", journal.arg("pipewire"));
    if (erreur.isEmpty())
        erreur = Lance(m_wireplumber, "wireplumber", {}, env, journal.arg("wireplumber"));
    if (erreur.isEmpty())
        erreur = Lance(m_pipewirePulse, "pipewire-pulse", {}, env, journal.arg("pipewire-pulse"));
    if (erreur.isEmpty())
        erreur = Attends([&] { return Accepte(m_chemin + "/pulse/native"); }, m_pipewirePulse,
                         "sa prise pulse/native", journal.arg("pipewire-pulse"));
    if (!erreur.isEmpty()) return erreur;

    if (!Pactl({"load-module", "module-null-sink", "sink_name=nul"}))
        return "pipewire-pulse refuse le module module-null-sink : " +
               FinDuJournal(journal.arg("pipewire-pulse"));
    // The session manager makes the new sink the default output.
    return Attends([] { return Pactl({"get-default-sink"}) == "nul"; }, m_wireplumber,
                   "la sortie nul par défaut", journal.arg("wireplumber"));
}

bool ServeurSon::Enregistre(const QString& fichier) {
    // A recording left by an earlier run would be counted as sound already heard.
    QFile::remove(fichier);
    // Keeps the null sink busy, or it drifts to seconds of latency. PulseAudio's null sink
    // runs at 20 ms: a longer one rewinds further when a stream starts, and its monitor loses
    // the rewritten start of the first word. PipeWire's graph at 100 ms: at 20 ms or less a
    // busy machine without real-time scheduling misses some of its periods (words with
    // holes), which a desktop's real-time threads do not.
    const QString latence = m_genre == GenreServeur::PipeWire ? "100" : "20";
    m_pacat.start("pacat", {"-p", "--raw", "--latency-msec=" + latence, "/dev/zero"});
    m_parec.start("parec",
                  {"--latency-msec=" + latence, "-d", "nul.monitor", "--file-format=wav", fichier});
    if (!m_pacat.waitForStarted(30000) || !m_parec.waitForStarted(30000)) return false;
    // Recording has begun once the file grows past its header.
    m_enregistrement = fichier;
    return AttendsEnregistre(100);
}

bool ServeurSon::AttendsEnregistre(int ms) {
    const qint64 cible =
        std::max<qint64>(QFileInfo(m_enregistrement).size(), 44) + kOctetsParSeconde * ms / 1000;
    // Only a recording that has stopped growing for a long while, or that never reaches
    // its length, is given up.
    QElapsedTimer immobile, total;
    immobile.start();
    total.start();
    qint64 taille = -1;
    while (m_parec.state() != QProcess::NotRunning) {
        const qint64 t = QFileInfo(m_enregistrement).size();
        if (t >= cible) return true;
        if (total.elapsed() > 120000) return false;
        if (t != taille) {
            taille = t;
            immobile.restart();
        } else if (immobile.elapsed() > 30000) {
            return false;
        }
        QThread::msleep(10);
    }
    return false;
}

void ServeurSon::ArreteEnregistrement() {
    // parec closes its file properly on SIGTERM.
    for (QProcess* p : {&m_parec, &m_pacat})
        Arrete(*p);
}

bool AttendsLeSilence(FileSons& sons, AudioOutput& sortie, int maxMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < maxMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!sons.EnAttente() && !sortie.Occupe()) return true;
        QThread::msleep(1);
    }
    return false;
}

namespace {

struct Signal {
    std::vector<float> v; // mono
    int frequence = 0;
};

Signal Mono(const Pcm& pcm) {
    Signal s{{}, pcm.frequence};
    const auto* e = reinterpret_cast<const qint16*>(pcm.echantillons.constData());
    const qsizetype n = pcm.echantillons.size() / 2 / pcm.canaux;
    s.v.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        float m = 0;
        for (int c = 0; c < pcm.canaux; ++c)
            m += e[i * pcm.canaux + c];
        s.v[size_t(i)] = m / pcm.canaux / 32768.0f;
    }
    return s;
}

// Linear interpolation to the recording's rate.
std::vector<float> Reechantillonne(const Signal& s, int frequence) {
    if (s.frequence == frequence) return s.v;
    const double pas = double(s.frequence) / frequence;
    std::vector<float> r(size_t(s.v.size() / pas));
    for (size_t i = 0; i < r.size(); ++i) {
        const double x = i * pas;
        const size_t a = size_t(x);
        const double f = x - a;
        const float b = a + 1 < s.v.size() ? s.v[a + 1] : s.v[a];
        r[i] = float(s.v[a] * (1 - f) + b * f);
    }
    return r;
}

// Averages of `n` samples: the speech band survives, the search is n times shorter.
std::vector<float> Decime(const std::vector<float>& v, size_t n) {
    std::vector<float> d(v.size() / n);
    for (size_t i = 0; i < d.size(); ++i) {
        float s = 0;
        for (size_t j = 0; j < n; ++j)
            s += v[i * n + j];
        d[i] = s / float(n);
    }
    return d;
}

// Normalised correlation of `a` with `b` starting at `decalage`.
double Correlation(const std::vector<float>& a, const std::vector<float>& b, long decalage) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const long j = decalage + long(i);
        const double y = j >= 0 && size_t(j) < b.size() ? b[size_t(j)] : 0.0;
        ab += a[i] * y;
        aa += double(a[i]) * a[i];
        bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

struct Place {
    double ressemblance = -2;
    long debut = 0; // in samples
};

// Sample by sample around `grossier`, a place on the waveforms decimated by `pas`.
Place Affine(const std::vector<float>& clip, const std::vector<float>& rec, long grossier,
             long pas) {
    Place p;
    for (long o = (grossier - 2) * pas; o <= (grossier + 2) * pas; ++o) {
        const double c = Correlation(clip, rec, o);
        if (c > p.ressemblance) p = {c, o};
    }
    return p;
}

} // namespace

std::vector<MotEntendu> RetrouveClips(const QString& enregistrement, const QStringList& clips,
                                      double depuisMs) {
    std::vector<MotEntendu> mots;
    const auto brut = DecodeFichier(enregistrement);
    if (!brut) return mots;
    const Signal rec = Mono(*brut);
    const int R = rec.frequence;
    constexpr long kPas = 4;
    const std::vector<float> recDecime = Decime(rec.v, kPas);

    // First sample where the next word may start, -1: anywhere.
    long suivant = depuisMs < 0 ? -1 : long(depuisMs * R / 1000);
    for (const QString& nom : clips) {
        MotEntendu m{nom};
        const auto pcm = DecodeMemoire(ChargeClip(nom).value_or(QByteArray()));
        if (!pcm) {
            mots.push_back(m);
            continue;
        }
        const std::vector<float> clip = Reechantillonne(Mono(*pcm), R);
        // Coarse, on the decimated waveforms: from just before the end of the previous word
        // to 1.5 s later. A word said twice in that span ("cent" of a long price) is the
        // first place that matches about as well as the best one.
        const std::vector<float> clipDecime = Decime(clip, kPas);
        const long de = std::max(0L, suivant < 0 ? 0 : (suivant - R / 100) / kPas);
        const long a = std::min(long(recDecime.size()),
                                suivant < 0 ? long(recDecime.size()) : de + long(R) * 3 / 2 / kPas);
        std::vector<double> scores;
        for (long o = de; o < a; ++o)
            scores.push_back(Correlation(clipDecime, recDecime, o));
        const size_t meilleur =
            size_t(std::max_element(scores.begin(), scores.end()) - scores.begin());
        // The coarse scores depend on how the decimation falls on each place: an earlier
        // place is compared at full resolution before it is set aside.
        const size_t loin = clipDecime.size() / 2;
        Place pic = Affine(clip, rec.v, de + long(meilleur), kPas);
        for (size_t i = 0; i + loin < meilleur; ++i) {
            if (scores[i] < scores[meilleur] - 0.1) continue;
            // The same word earlier: the best of its place.
            const long ici =
                long(std::max_element(scores.begin() + long(i), scores.begin() + long(i + loin)) -
                     scores.begin());
            const Place p = Affine(clip, rec.v, de + ici, kPas);
            if (p.ressemblance >= pic.ressemblance - 0.02) {
                pic = p;
                break;
            }
            i += loin - 1;
        }
        m.ressemblance = pic.ressemblance;
        m.debutMs = pic.debut * 1000.0 / R;
        m.finMs = m.debutMs + clip.size() * 1000.0 / R;
        suivant = long(m.finMs * R / 1000.0);
        mots.push_back(m);
    }
    return mots;
}

bool EcritWav(const QString& fichier, const QByteArray& echantillons, int frequence, int canaux) {
    SF_INFO info{};
    info.samplerate = frequence;
    info.channels = canaux;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(fichier).constData(), SFM_WRITE, &info);
    if (!f) return false;
    const sf_count_t n = echantillons.size() / 2;
    const bool ok =
        sf_write_short(f, reinterpret_cast<const short*>(echantillons.constData()), n) == n;
    return sf_close(f) == 0 && ok;
}

std::vector<double> Silences(const std::vector<MotEntendu>& mots) {
    std::vector<double> s;
    for (size_t i = 1; i < mots.size(); ++i)
        s.push_back(mots[i].debutMs - mots[i - 1].finMs);
    return s;
}
