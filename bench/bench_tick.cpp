// The cost of one tick of the monitor with the real link probe: idle (no PPP link) and
// connected (the loopback interface watched as the link), with and without the reading of
// the link's counters that a connected tick adds for the volume, which the monitor counts.
// The loopback is also watched as the connection the system marks as metered.
#include "core/moniteur.h"
#include "core/sonde.h"
#include "core/volume.h"
#include "mock/lien_mesure.h"
#include "mock/rapport.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
// A day of instants, one a second, made before the timing; the ticks go round it.
const std::vector<QDateTime>& Instants() {
    static const std::vector<QDateTime> v = [] {
        std::vector<QDateTime> x;
        const QDateTime debut(QDate(2000, 3, 15), QTime(0, 0, 0));
        for (int i = 0; i < 86400; ++i)
            x.push_back(debut.addSecs(i));
        return x;
    }();
    return v;
}

// `interface` empty: no link probe, the monitor alone, idle. Otherwise the real probe
// watching that interface ("auto": the first PPP; "mesuree:lo": lo, as NetworkManager's
// metered device). `volume`: a connected tick also reads the link's counters, which the
// monitor adds to the connection's volume.
void Tick(benchmark::State& state, QString interface, bool volume) {
    Reglages r;
    r.OptTarif = 2;
    r.HrDeb = "08:00";
    r.HrFin = "19:00";
    r.Demi = "0,14";
    CalculeMontants(r);
    EtatComptage f;
    f.HReste = 20 * 3600;
    f.DValide = QDate(2000, 3, 31);
    EtatConnexion e;
    RapportMuet a;
    Moniteur m(r, f, e, a);
    const bool sonde = !interface.isEmpty();
    LienMesureFaux systeme;
    if (interface.startsWith("mesuree:")) {
        r.Lien = LienSurveille::Mesuree;
        systeme.Annonce({EtatLienMesure::Connu, interface.mid(8)});
    } else if (interface != "auto") {
        r.Lien = LienSurveille::Nomme;
        r.Interface = interface;
    }
    SondeLinux vraie([&r, &systeme] { return InterfaceVoulue(r, &systeme); });
    const auto& instants = Instants();
    size_t i = 36000; // from 10:00
    qint64 monotone = 0;
    double lues = 0; // readings of the counters that answered
    for (auto _ : state) {
        const bool connecte = sonde && vraie.ModemConnecte().connecte;
        std::optional<CompteursLien> compteurs;
        if (volume && connecte) {
            compteurs = vraie.Compteurs();
            lues += compteurs.has_value();
        }
        m.Tick(instants[i], monotone += 1000, connecte, compteurs);
        i = (i + 1) % instants.size();
    }
    state.counters["lues"] = lues;
}
} // namespace

BENCHMARK_CAPTURE(Tick, attente_moniteur_seul, QString(), false);
BENCHMARK_CAPTURE(Tick, attente_sans_ppp, QString("auto"), false);
BENCHMARK_CAPTURE(Tick, attente_sans_ppp_volume, QString("auto"), true);
BENCHMARK_CAPTURE(Tick, connecte_lo, QString("lo"), false);
BENCHMARK_CAPTURE(Tick, connecte_lo_volume, QString("lo"), true);
BENCHMARK_CAPTURE(Tick, connecte_lo_mesure_volume, QString("mesuree:lo"), true);
