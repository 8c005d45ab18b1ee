// The history of a heavy user: 1 000 000 records, 100 a day for 10 000 days.
#include "base/dates.h"
#include "base/generale.h"
#include "history/historique.h"
#include "history/listage.h"
#include "history/suppression.h"
#include "history/table_connexions.h"

#include "history/page_connexions.h"
#include "mock/dialogues.h"
#include "settings/reglages.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {
// One record every 600 s, so the last of a day starts at 99 × 600 s = 16:30:00. There are 100 × 10
// 000 = 1 000 000 records in all.
constexpr int kParJour = 100;
constexpr int kJours = 10000;
const QDate kPremier(1990, 1, 1);

struct Fichier {
    QTemporaryDir dossier;
    QByteArray octets;
    // kPremier is day 0, so the 10 000th day is kJours - 1 days later.
    QDate dernier = kPremier.addDays(kJours - 1);

    Fichier() {
        // Space for 1 000 000 records at 72 bytes each, so appending does not reallocate as long
        // as a record fits in 72 bytes.
        octets.reserve(qsizetype(kParJour) * kJours * 72);
        for (int j = 0; j < kJours; ++j) {
            const QString date = DateLongue(kPremier.addDays(j));
            for (int k = 0; k < kParJour; ++k) {
                const QTime t = QTime(0, 0).addSecs(k * 600);
                // A 5-minute connection. The price cycles through 40 values from 0.00 to 1.95, so
                // k = 41 gives 0.05.
                const HistoriqueConnexion h = FaitHistorique(
                    {date, t.toString("hh:mm:ss"), t.addSecs(300).toString("hh:mm:ss"), "00:05:00",
                     QString::number(0.05 * (k % 40), 'f', 2)});
                // The file is the raw bytes of the records, back to back.
                octets.append(reinterpret_cast<const char*>(&h), sizeof h);
            }
        }
        // Restaure writes octets out again, which lets a benchmark that changed the file put it
        // back.
        Restaure();
    }
    void Restaure() {
        QFile f(dossier.path() + "/Horavox.dat");
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(octets);
    }
};

// The static is built on first use and shared by every benchmark, so the million records are made
// only once per process.
Fichier& Historique() {
    static Fichier f;
    return f;
}

void Liste(benchmark::State& state, int jours) {
    Fichier& f = Historique();
    // The last `jours` days, both ends included: 30 gives dernier - 29 through dernier. 0 means
    // the whole file.
    const QDate premier = jours > 0 ? f.dernier.addDays(1 - jours) : kPremier;
    size_t lignes = 0;
    for (auto _ : state) {
        const Listage l = ListeHistorique(f.dossier.path(), premier, f.dernier);
        lignes = l.Lignes.size();
        benchmark::DoNotOptimize(l.Total);
    }
    state.counters["lignes"] = double(lignes);
}

// The compact rows of the page, without the texts of every cell.
void TableTout(benchmark::State& state) {
    Fichier& f = Historique();
    qint64 lignes = 0;
    for (auto _ : state) {
        const TableConnexions t = ListeConnexions(f.dossier.path(), kPremier, f.dernier);
        lignes = t.Taille();
        benchmark::DoNotOptimize(t.Total);
    }
    state.counters["lignes"] = double(lignes);
}

void ListeDernierMois(benchmark::State& state) {
    Liste(state, 30);
}
void ListeTout(benchmark::State& state) {
    Liste(state, 0);
}

// Deletes the 100 000 rows of the last 1 000 days from the 1 000 000 records.
void Supprime100000(benchmark::State& state) {
    Fichier& f = Historique();
    // 1000 days of 100 rows gives the 100 000 rows that the check below expects.
    const Listage l = ListeHistorique(f.dossier.path(), f.dernier.addDays(-999), f.dernier);
    std::vector<LigneASupprimer> lignes;
    for (const LigneHistorique& ligne : l.Lignes)
        lignes.push_back({ligne.Date, ligne.Debut, true});
    for (auto _ : state) {
        // The file is restored outside the timing, so every iteration deletes from the full
        // million records.
        state.PauseTiming();
        f.Restaure();
        state.ResumeTiming();
        const Suppression s = SupprimeHistorique(f.dossier.path(), lignes);
        if (!s.Ok || s.Supprimes != 100000) state.SkipWithError("deletion failed");
    }
    state.counters["lignes"] = double(lignes.size());
    // Puts the full file back for the benchmarks that run later.
    f.Restaure();
}
// The same whole listing shown in the page "&Connections", then sorted by price. The page
// is on screen (offscreen platform): each run ends when the list has been laid out and
// painted.
void PageTout(benchmark::State& state) {
    // These are static because QApplication keeps argc and argv for its whole life.
    static int argc = 1;
    static char nom[] = "bench_historique";
    static char* argv[] = {nom, nullptr};
    // This must be set before QApplication is constructed, which is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit, Qt's own globals are already gone.
    static auto* app = new QApplication(argc, argv);
    (void)app;
    Fichier& f = Historique();
    Reglages r;
    r.DateDeb = DateLongue(kPremier);
    r.DateFin = DateLongue(f.dernier);
    FauxDialogues d;
    SystemClock horloge;
    PageConnexions page(r, d, horloge, f.dossier.path());
    page.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Argument 0 times the listing. Argument 1 times only the sort on column 4; the list is
        // filled untimed when it is empty.
        if (state.range(0) == 0) {
            page.Lister();
        } else {
            state.PauseTiming();
            if (page.Liste()->model()->rowCount() == 0) page.Lister();
            QApplication::processEvents();
            state.ResumeTiming();
            page.TriColonne(4);
        }
        // repaint paints at once; processEvents then handles the pending layout.
        page.Liste()->repaint();
        QApplication::processEvents();
    }
    // The number of rows left by the last iteration.
    state.counters["lignes"] = page.Liste()->model()->rowCount();
}
} // namespace

BENCHMARK(ListeDernierMois)->Unit(benchmark::kMillisecond);
BENCHMARK(ListeTout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TableTout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Supprime100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PageTout)->ArgName("tri")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
