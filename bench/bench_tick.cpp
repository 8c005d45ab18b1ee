// The cost of one tick of the monitor with the real link probe: idle (no PPP link) and
// connected (the loopback interface watched as the link).
#include "core/actions.h"
#include "core/moniteur.h"
#include "core/sonde.h"
#include "mock/actions.h"
#include "settings/magasin.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
void Tick(benchmark::State& state, QString interface) {
    QTemporaryDir dossier;
    Magasin magasin(dossier.filePath("Horavox.ini"));
    Reglages r;
    r.OptTarif = 2;
    r.HrDeb = "08:00";
    r.HrFin = "19:00";
    r.HReste = "20:00:00";
    r.Demi = "0,14";
    r.DemiSeconde = 0.14f / 60;
    EtatConnexion e;
    ActionsMuettes a;
    Moniteur m(r, e, a, magasin);
    SondeLinux sonde([interface] { return interface; });
    QDateTime t(QDate(2000, 3, 15), QTime(10, 0, 0));
    for (auto _ : state) {
        t = t.addSecs(1);
        m.Tick(t, sonde.ModemConnecte().connecte);
    }
}
} // namespace

BENCHMARK_CAPTURE(Tick, attente_sans_ppp, QString());
BENCHMARK_CAPTURE(Tick, connecte_lo, QString("lo"));
