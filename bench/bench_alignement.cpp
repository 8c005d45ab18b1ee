// The close of a connection with a 1 GB history (14 913 080 records, 100 a day) whose side
// file of volumes stands in step, is missing, is 1 000 entries short, or holds one entry
// more than the history has records. Figures: the record's write as the close makes it
// (Historique::Ecris), the longest the interface thread stayed busy until the side file was
// in step again (a 1 ms timer's longest gap, the write included), and when that was.
#include "base/dates.h"
#include "history/historique.h"
#include "history/volumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {
constexpr qint64 kEnregistrements = (qint64(1) << 30) / kTailleHistorique;
constexpr int kParJour = 100;

// CPU time of the calling thread, in milliseconds.
double CpuFil() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QCoreApplication& Application() {
    static int argc = 1;
    static char nom[] = "bench_alignement";
    static char* argv[] = {nom, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

// The history and its side file in step, every record with volumes, made once.
struct Banc {
    QTemporaryDir dossier{QDir::tempPath() + "/bench_alignement-XXXXXX"};
    QString dat = CheminHistorique(dossier.path()), vol = CheminVolumes(dossier.path());
    QString volEnPhase = dossier.path() + "/en_phase.vol";

    Banc() {
        // One day's records, then each day with its own date.
        HistoriqueConnexion jour[kParJour];
        for (int k = 0; k < kParJour; ++k) {
            const QTime t = QTime(0, 0).addSecs(k * 600);
            jour[k] =
                FaitHistorique({"", t.toString("hh:mm:ss"), t.addSecs(300).toString("hh:mm:ss"),
                                "00:05:00", QString::number(0.05 * (k % 40), 'f', 2)});
        }
        QFile h(dat), v(volEnPhase);
        if (!h.open(QIODevice::WriteOnly) || !v.open(QIODevice::WriteOnly)) std::abort();
        char entete[kTailleEnteteVolumes];
        EcritEntete(entete);
        v.write(entete, sizeof entete);
        std::vector<HistoriqueConnexion> bloc;
        QByteArray entrees;
        for (qint64 i = 0; i < kEnregistrements; i += kParJour) {
            const HistoriqueConnexion date = FaitHistorique(
                {DateLongue(QDate(1990, 1, 1).addDays(i / kParJour)), "", "", "", ""});
            const qint64 n = std::min<qint64>(kParJour, kEnregistrements - i);
            entrees.resize(n * kTailleEntreeVolumes);
            for (qint64 k = 0; k < n; ++k) {
                HistoriqueConnexion r = jour[k];
                std::memcpy(r.DateConnexion, date.DateConnexion, sizeof r.DateConnexion);
                bloc.push_back(r);
                EcritEntree(entrees.data() + k * kTailleEntreeVolumes,
                            {EmpreinteDe(r), Volumes{quint64(i + k) * 1000, quint64(k)}});
            }
            v.write(entrees);
            if (bloc.size() >= 100000 || i + kParJour >= kEnregistrements) {
                h.write(reinterpret_cast<const char*>(bloc.data()),
                        qint64(bloc.size()) * kTailleHistorique);
                bloc.clear();
            }
        }
        if (h.size() != kEnregistrements * kTailleHistorique) std::abort();
    }
};

Banc& LeBanc() {
    static Banc b;
    return b;
}

void Copie(const QString& de, const QString& vers) {
    QFile::remove(vers);
    if (!QFile::copy(de, vers)) std::abort();
}

// Runs the event loop until the side file is in step; the longest gap of a 1 ms timer.
template <class H> std::pair<double, double> AttendEnPhase(H& h) {
    if constexpr (requires { h.Realigne(); }) {
        QElapsedTimer depuis;
        depuis.start();
        qint64 plusLong = 0;
        QTimer t;
        t.setTimerType(Qt::PreciseTimer);
        QElapsedTimer debut;
        debut.start();
        QObject::connect(&t, &QTimer::timeout, [&] {
            const qint64 e = depuis.nsecsElapsed();
            if (qEnvironmentVariableIsSet("BENCH_TRACE") && e > 50'000'000)
                fprintf(stderr, "gap %.1f ms ending at %.1f ms\n", e / 1e6,
                        debut.nsecsElapsed() / 1e6);
            plusLong = std::max(plusLong, e);
            depuis.restart();
        });
        t.start(1);
        double appel = 0; // the most CPU one turn of the loop took
        while (h.Realigne()) {
            const double avant = CpuFil();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            appel = std::max(appel, CpuFil() - avant);
        }
        QCoreApplication::processEvents();
        return {double(plusLong) / 1e6, appel};
    }
    return {0, 0};
}

enum Cote { EnPhase, Absent, PlusCourt, PlusLong };

void Fermeture(benchmark::State& state) {
    Application();
    Banc& b = LeBanc();
    const HistoriqueConnexion nouveau =
        HistoriqueDe(QDateTime(QDate(2400, 1, 1), QTime(12, 0)), 300, MontantDe(1.5));
    double ecris = 0, ecrisCpu = 0, plusLong = 0, boucleCpu = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (::truncate(QFile::encodeName(b.dat).constData(),
                       kEnregistrements * kTailleHistorique) != 0)
            std::abort();
        Copie(b.volEnPhase, b.vol);
        if (state.range(0) == Absent) QFile::remove(b.vol);
        if (state.range(0) == PlusCourt)
            QFile(b.vol).resize(kTailleEnteteVolumes +
                                (kEnregistrements - 1000) * kTailleEntreeVolumes);
        if (state.range(0) == PlusLong) {
            char o[kTailleEntreeVolumes];
            EcritEntree(o, {EmpreinteDe(nouveau) + 1, Volumes{1, 1}});
            QFile f(b.vol);
            if (!f.open(QIODevice::Append)) std::abort();
            f.write(o, sizeof o);
        }
        ::sync(); // the copy's pages on disk before the close's own fsyncs
        Historique h(b.dossier.path());
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        const double cpu = CpuFil();
        if (!h.Ecris(nouveau, Volumes{7, 7})) std::abort();
        ecris = double(t.nsecsElapsed()) / 1e6;
        ecrisCpu = CpuFil() - cpu;
        const auto [ecart, appel] = AttendEnPhase(h);
        plusLong = std::max(ecris, ecart);
        boucleCpu = appel;
        total = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(total / 1e3);
        if (!h.ErreurVolumes().isEmpty() ||
            QFileInfo(b.vol).size() !=
                kTailleEnteteVolumes + (kEnregistrements + 1) * kTailleEntreeVolumes)
            std::abort();
    }
    state.counters["ecris_ms"] = ecris;
    state.counters["ecris_cpu_ms"] = ecrisCpu;
    state.counters["ecart_max_ms"] = plusLong;
    state.counters["tour_cpu_max_ms"] = boucleCpu;
    state.counters["en_phase_ms"] = total;
}
} // namespace

BENCHMARK(Fermeture)
    ->ArgName("cote")
    ->DenseRange(EnPhase, PlusLong)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
