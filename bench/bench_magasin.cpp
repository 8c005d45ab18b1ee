// Loading the settings file: the time per byte should not grow with the number of keys of
// a section (one section of N distinct keys, then the same keys repeated).
#include "settings/magasin.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void ChargeCles(benchmark::State& state, bool repetees) {
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/Horavox.ini";
    QByteArray texte = "[Options]\n";
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i)
        texte += "Cle" + QByteArray::number(repetees ? i % 100 : i) + "=valeur\n";
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write(texte);
    f.close();
    for (auto _ : state) {
        Magasin m(ini);
        benchmark::DoNotOptimize(m.Lit("Options", "Cle1"));
    }
    state.SetBytesProcessed(state.iterations() * texte.size());
}

void BM_ClesDistinctes(benchmark::State& state) {
    ChargeCles(state, false);
}
void BM_ClesRepetees(benchmark::State& state) {
    ChargeCles(state, true);
}

} // namespace

// Up to a file just under the 1 MB the store accepts.
BENCHMARK(BM_ClesDistinctes)->RangeMultiplier(8)->Range(512, 32768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClesRepetees)->RangeMultiplier(8)->Range(512, 32768)->Unit(benchmark::kMillisecond);
