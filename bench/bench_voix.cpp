// The voice measured on a real sound server, a private one with a null sink recorded with
// parec (tests/voice/ecoute.cpp, the same helper as the real-sound test), through the
// program's own sound output (CreeSortieAudio) behind its queue (FileSons):
//   SilencesEntreMots  the silence added between two words of one announcement;
//   DelaiAnnonce       from an announcement being due to its first sample on the server;
//   CpuEtMemoire       CPU time per spoken minute, resident memory while speaking and after;
//   PrixSansServeur    a price given up when there is no server.
// bench/voix.sh runs each in a process of its own.
#include "voice/dit_chiffre.h"
#include "voice/ecoute.h" // tests/voice
#include "voice/file_sons.h"
#include "voice/voix.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>
#include <memory>
#include <numeric>
#include <sys/resource.h>

namespace {

void Application() {
    static int argc = 1;
    static char nom[] = "bench_voix";
    static char* argv[] = {nom, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

double MaintenantMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Median, mean, min and max of `v`, as counters named `nom`_med_ms and so on.
void Compte(benchmark::State& state, const char* nom, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    const std::string n = nom;
    state.counters[n + "_med_ms"] = v[v.size() / 2];
    state.counters[n + "_moy_ms"] = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    state.counters[n + "_min_ms"] = v.front();
    state.counters[n + "_max_ms"] = v.back();
}

// A private server, recorded, its null sink woken by a first sound: what it plays next is
// in the recording from its first sample. Empty on success, else why not.
std::string Prepare(ServeurSon& serveur, GenreServeur genre, const QString& fichier, FileSons& sons,
                    AudioOutput& sortie) {
    const QString erreur = serveur.Demarre(genre);
    if (!erreur.isEmpty()) return erreur.toStdString();
    if (!serveur.Enregistre(fichier)) return "parec n'enregistre pas";
    sons.DitSon("defaut", true);
    if (!AttendsLeSilence(sons, sortie, 60000) || !serveur.AttendsEnregistre(200))
        return "le premier son n'a pas été joué";
    return {};
}

// "Un million deux cent trente-quatre mille cinq cent soixante-sept francs
// quatre-vingt-neuf": seventeen words, sixteen silences. Each word is found again in the
// recording by waveform correlation; the silence between two words is the start of one
// minus the end of the one before, to one period of the recording.
void SilencesEntreMots(benchmark::State& state, GenreServeur genre) {
    Application();
    std::vector<double> silences;
    for (auto _ : state) {
        ServeurSon serveur;
        const std::unique_ptr<AudioOutput> sortie = CreeSortieAudio();
        FileSons sons(*sortie);
        const QString fichier = QString(HV_ENREGISTREMENTS) + "/bench_voix.wav";
        const std::string erreur = Prepare(serveur, genre, fichier, sons, *sortie);
        if (!erreur.empty()) {
            state.SkipWithError(erreur.c_str());
            return;
        }
        const QStringList clips = Dit_Chiffre("1 234 567,89", "FRANCS");
        sons.DitClips(clips);
        AttendsLeSilence(sons, *sortie, 120000);
        serveur.AttendsEnregistre(300);
        serveur.ArreteEnregistrement();
        const auto mots = RetrouveClips(fichier, clips);
        for (const MotEntendu& m : mots)
            if (m.ressemblance < 0.8) state.SkipWithError("un mot n'a pas été entendu");
        silences = Silences(mots);
    }
    Compte(state, "silence", silences);
}
BENCHMARK_CAPTURE(SilencesEntreMots, PulseAudio, GenreServeur::PulseAudio)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SilencesEntreMots, PipeWire, GenreServeur::PipeWire)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The program's output, noting when the queue first hands it a sound.
class SortieChronometree final : public AudioOutput {
  public:
    SortieChronometree() : m_sortie(CreeSortieAudio()) {
        connect(m_sortie.get(), &AudioOutput::termine, this, &AudioOutput::termine);
    }
    bool Occupe() const override { return m_sortie->Occupe(); }
    bool JoueMemoire(const QByteArray& wav) override {
        Note();
        return m_sortie->JoueMemoire(wav);
    }
    bool JoueFichier(const QString& chemin) override {
        Note();
        return m_sortie->JoueFichier(chemin);
    }
    double premierMs = -1; // on the steady clock; set back to -1 before each announcement

  private:
    void Note() {
        if (premierMs < 0) premierMs = MaintenantMs();
    }
    std::unique_ptr<AudioOutput> m_sortie;
};

// Where the recording's first sample lies on the steady clock. Each look at the file's
// length bounds it from above (what the file holds was played before the look); the
// smallest bound over many looks is within a period of the truth.
class HorlogeEnregistrement {
  public:
    explicit HorlogeEnregistrement(QString fichier) : m_fichier(std::move(fichier)) {}
    void Regarde() {
        constexpr double kOctetsParMs = 44100 * 4 / 1000.0;     // parec: 16-bit stereo, 44.1 kHz
        const qint64 octets = QFileInfo(m_fichier).size() - 44; // after the WAV header
        if (octets > 0) m_zeroMs = std::min(m_zeroMs, MaintenantMs() - octets / kOctetsParMs);
    }
    double ZeroMs() const { return m_zeroMs; }

  private:
    QString m_fichier;
    double m_zeroMs = std::numeric_limits<double>::infinity();
};

// Runs the event loop for `ms`, or until the queue is idle and the output silent when
// `jusquAuSilence`, looking at the recording between events. False if it never fell silent.
bool Regarde(HorlogeEnregistrement& horloge, FileSons& sons, AudioOutput& sortie, int ms,
             bool jusquAuSilence) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        horloge.Regarde();
        if (jusquAuSilence && !sons.EnAttente() && !sortie.Occupe()) return true;
        QThread::usleep(500);
    }
    return !jusquAuSilence;
}

// Five prices, two seconds apart: each is due when DitClips is called (as the program
// calls it), its first sample reaches the server when the recording holds it. The delay is
// split at the moment the queue hands the first word to the output.
void DelaiAnnonce(benchmark::State& state, GenreServeur genre) {
    Application();
    constexpr int kAnnonces = 5;
    std::vector<double> delais, file, sortieMs;
    for (auto _ : state) {
        ServeurSon serveur;
        SortieChronometree sortie;
        FileSons sons(sortie);
        const QString fichier = QString(HV_ENREGISTREMENTS) + "/bench_voix_delai.wav";
        const std::string erreur = Prepare(serveur, genre, fichier, sons, sortie);
        if (!erreur.empty()) {
            state.SkipWithError(erreur.c_str());
            return;
        }
        HorlogeEnregistrement horloge(fichier);
        struct Annonce {
            QStringList clips;
            double appelMs, remiseMs;
        };
        std::vector<Annonce> annonces;
        for (int i = 0; i < kAnnonces; ++i) {
            Regarde(horloge, sons, sortie, 2000, false); // whatever lingers after a sound
            sortie.premierMs = -1;
            Annonce a{Dit_Chiffre(QString::number(12 + 7 * i), "FRANCS"), MaintenantMs(), 0};
            sons.DitClips(a.clips);
            if (!Regarde(horloge, sons, sortie, 60000, true)) {
                state.SkipWithError("une annonce ne s'est pas tue");
                return;
            }
            a.remiseMs = sortie.premierMs;
            annonces.push_back(a);
        }
        serveur.AttendsEnregistre(300);
        serveur.ArreteEnregistrement();
        for (const Annonce& a : annonces) {
            const auto mots = RetrouveClips(fichier, a.clips, a.appelMs - horloge.ZeroMs());
            if (mots.empty() || mots.front().ressemblance < 0.8) {
                state.SkipWithError("un mot n'a pas été entendu");
                return;
            }
            const double premierEchantillon = horloge.ZeroMs() + mots.front().debutMs;
            delais.push_back(premierEchantillon - a.appelMs);
            file.push_back(a.remiseMs - a.appelMs);
            sortieMs.push_back(premierEchantillon - a.remiseMs);
        }
    }
    Compte(state, "delai", delais);
    Compte(state, "file", file);
    Compte(state, "sortie", sortieMs);
}
BENCHMARK_CAPTURE(DelaiAnnonce, PulseAudio, GenreServeur::PulseAudio)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double RssKo() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').front().toDouble();
    return 0;
}

// Four long prices back to back (about 20 s of speech). CPU time of the whole process
// (every thread) while it speaks, per minute of speech; resident memory before the first
// sound, at most while speaking (looked at every 100 ms), and 3 s after the last word.
void CpuEtMemoire(benchmark::State& state) {
    Application();
    for (auto _ : state) {
        ServeurSon serveur;
        const double rssAvant = RssKo();
        const std::unique_ptr<AudioOutput> sortie = CreeSortieAudio();
        FileSons sons(*sortie);
        const std::string erreur =
            Prepare(serveur, GenreServeur::PulseAudio,
                    QString(HV_ENREGISTREMENTS) + "/bench_voix_cpu.wav", sons, *sortie);
        if (!erreur.empty()) {
            state.SkipWithError(erreur.c_str());
            return;
        }
        double rssParle = 0;
        QEventLoop boucle;
        QTimer regard;
        regard.setInterval(100);
        QObject::connect(&regard, &QTimer::timeout, [&] {
            rssParle = std::max(rssParle, RssKo());
            if (!sons.EnAttente() && !sortie->Occupe()) boucle.quit();
        });
        const double cpu0 = CpuMs(), t0 = MaintenantMs();
        for (int i = 0; i < 4; ++i)
            sons.DitClips(Dit_Chiffre("1 234 567,89", "FRANCS"));
        regard.start();
        boucle.exec();
        const double cpu = CpuMs() - cpu0, parle = MaintenantMs() - t0;
        regard.stop();
        QTimer::singleShot(3000, &boucle, &QEventLoop::quit);
        boucle.exec();
        state.counters["parle_s"] = parle / 1e3;
        state.counters["cpu_ms_par_minute"] = cpu / parle * 60e3;
        state.counters["rss_avant_ko"] = rssAvant;
        state.counters["rss_parle_ko"] = rssParle;
        state.counters["rss_apres_ko"] = RssKo();
    }
}
BENCHMARK(CpuEtMemoire)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// With no sound server a spoken price is handed to the player at once and given up on the
// player's thread, word by word: how long until the queue is empty again.
void PrixSansServeur(benchmark::State& state) {
    Application();
    ServeurSon serveur; // a runtime folder with no server in it
    const std::unique_ptr<AudioOutput> sortie = CreeSortieAudio();
    FileSons sons(*sortie);
    for (auto _ : state) {
        Dit_Chiffre(sons, "12", "FRANCS");
        sons.Tick();
        if ((sons.EnAttente() || sortie->Occupe()) && !AttendsLeSilence(sons, *sortie, 60000))
            state.SkipWithError("des mots attendent encore");
    }
}
BENCHMARK(PrixSansServeur)->Unit(benchmark::kMillisecond)->UseRealTime();

void DitChiffrePrix(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Dit_Chiffre("1 234 567,89", "FRANCS"));
}
BENCHMARK(DitChiffrePrix);

} // namespace
