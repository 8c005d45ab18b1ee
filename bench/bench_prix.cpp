// Pricing a whole day: one 24-hour connection, 86 400 ticks through the monitor, under
// each tariff option. The probe and the rest of the program are stand-ins that do nothing.
#include "base/generale.h"
#include "core/cout.h"
#include "core/moniteur.h"
#include "mock/horloge.h"
#include "mock/rapport.h"
#include "pricing/tarifs_test.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kJour = 86400;

// One instant a second for a day, from `debut`, with its monotonic reading.
struct Instant {
    QDateTime t;
    qint64 monotoneMs;
};
std::vector<Instant> Instants(const QDateTime& debut) {
    std::vector<Instant> v;
    v.reserve(kJour);
    for (int i = 0; i < kJour; ++i)
        v.push_back({debut.addSecs(i), Mono(debut.addSecs(i))});
    return v;
}

// What the program's clock costs once a tick: the current local time.
void HeureCourante(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QDateTime::currentDateTime());
}

void PrixJournee(benchmark::State& state) {
    DefinitSepDecimal(",");
    RapportMuet a;
    // A Monday: base charge, full rate, evening, night and allowance rows all come up. The
    // instants are made before the timing, as the clock hands them to the program.
    const std::vector<Instant> instants = Instants(QDateTime(QDate(2000, 1, 3), QTime(0, 0)));
    double prix = 0;
    for (auto _ : state) {
        Reglages r = TarifsTest(static_cast<int>(state.range(0)));
        EtatComptage f = ComptageTest();
        EtatConnexion e;
        Moniteur m(r, f, e, a);
        for (const Instant& i : instants)
            m.Tick(i.t, i.monotoneMs, true);
        prix = double(e.PrixConnexion().CentimesArrondis()) / 100;
        benchmark::DoNotOptimize(prix);
    }
    state.SetItemsProcessed(state.iterations() * kJour);
    state.counters["prix"] = prix;
}

// The cost rules alone, without the monitor's clock arithmetic: the same day, second by
// second, straight through the start and tick steps.
void EtapesJournee(benchmark::State& state) {
    DefinitSepDecimal(",");
    RapportMuet a;
    const QDate jour(2000, 1, 3);
    const TableFeries feries = CalculFeries(2000);
    QStringList minutes;
    for (int i = 0; i < 1440; ++i)
        minutes << QTime(0, 0).addSecs(i * 60).toString("hh:mm");
    const int k = static_cast<int>(state.range(0));
    double prix = 0;
    for (auto _ : state) {
        Reglages r = TarifsTest(k);
        EtatComptage f = ComptageTest();
        EtatConnexion e;
        e.DureeConnexion = 30;
        EtapeDebut({minutes[0], k, 2, jour, &feries}, r, f, e);
        for (int i = 0; i < kJour; ++i) {
            e.DureeConnexion = 30 + i;
            benchmark::DoNotOptimize(EtapeTick({minutes[i / 60], k, 2, jour, &feries}, r, f, e));
        }
        prix = double(e.PrixConnexion().CentimesArrondis()) / 100;
        benchmark::DoNotOptimize(prix);
    }
    state.SetItemsProcessed(state.iterations() * kJour);
    state.counters["prix"] = prix;
}

} // namespace

BENCHMARK(HeureCourante);
BENCHMARK(PrixJournee)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(EtapesJournee)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
