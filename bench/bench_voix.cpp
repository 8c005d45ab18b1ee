// The silence between the words of a spoken price, measured on a real sound server: a
// private PulseAudio with a null sink, recorded with parec. Goal: below 30 ms. And how
// long a price takes to be dropped when there is no server.
#include "voice/dit_chiffre.h"
#include "voice/ecoute.h" // tests/voice
#include "voice/file_sons.h"
#include "voice/sortie_audio.h"
#include "voice/voix.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>

namespace {

void Application() {
    static int argc = 1;
    static char nom[] = "bench_voix";
    static char* argv[] = {nom, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// "Un million deux cent trente-quatre mille cinq cent soixante-sept francs
// quatre-vingt-neuf": seventeen words, sixteen silences.
void SilencesEntreMots(benchmark::State& state) {
    Application();
    std::vector<double> silences;
    for (auto _ : state) {
        ServeurSon serveur;
        const QString erreur = serveur.Demarre();
        if (!erreur.isEmpty()) {
            state.SkipWithError(erreur.toStdString().c_str());
            return;
        }
        const QString fichier = QString(HV_ENREGISTREMENTS) + "/bench_voix.wav";
        if (!serveur.Enregistre(fichier)) {
            state.SkipWithError("parec n'enregistre pas");
            return;
        }
        SortieAudioQt sortie;
        FileSons sons(sortie);
        sons.DitSon("defaut", true); // wakes the null sink
        AttendsLeSilence(sons, sortie, 60000);
        serveur.AttendsEnregistre(200);
        const QStringList clips = Dit_Chiffre("1 234 567,89", "FRANCS");
        sons.DitClips(clips);
        AttendsLeSilence(sons, sortie, 120000);
        serveur.AttendsEnregistre(300);
        serveur.ArreteEnregistrement();
        const auto mots = RetrouveClips(fichier, clips);
        for (const MotEntendu& m : mots)
            if (m.ressemblance < 0.8) state.SkipWithError("un mot n'a pas été entendu");
        silences = Silences(mots);
    }
    if (silences.empty()) return;
    std::sort(silences.begin(), silences.end());
    state.counters["silence_moy_ms"] =
        std::accumulate(silences.begin(), silences.end(), 0.0) / double(silences.size());
    state.counters["silence_med_ms"] = silences[silences.size() / 2];
    state.counters["silence_max_ms"] = silences.back();
    state.counters["silence_min_ms"] = silences.front();
}
BENCHMARK(SilencesEntreMots)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// With no sound server a spoken price is handed to the player at once and given up on the
// player's thread, word by word: how long until the queue is empty again.
void PrixSansServeur(benchmark::State& state) {
    Application();
    ServeurSon serveur; // a runtime folder with no server in it
    SortieAudioQt sortie;
    FileSons sons(sortie);
    for (auto _ : state) {
        Dit_Chiffre(sons, "12", "FRANCS");
        sons.Tick();
        if (!AttendsLeSilence(sons, sortie, 10000))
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
