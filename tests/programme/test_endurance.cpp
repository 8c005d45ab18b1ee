// Endurance: the whole program over months of simulated time, under a random schedule of
// connections, late ticks, flaps, suspends, clock settings, option changes, kills (some in
// the middle of a close) and a history that cannot be written for a while. A ledger of its own, in
// exact units, says what every record and the allowance must be.
//
// ENDURANCE_TIRAGE=<n> replays a draw; SOAK_SECONDS sets the real time spent (default 50);
// ENDURANCE_JOURS caps the simulated days.
#include "base/dates.h"
#include "base/generale.h"
#include "core/journal.h"
#include "coupe/coupe.h"
#include "history/historique.h"
#include "holidays/feries.h"
#include "programme/banc.h"
#include "settings/catalogue.h"
#include "settings/cles.h"
#include "settings/magasin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <random>

namespace {

// `de`'s files and folders copied into `vers`, emptied first.
void CopieArbre(const QString& de, const QString& vers) {
    // The target is emptied first because QFile::copy does not overwrite an existing file, so
    // leftovers of an earlier snapshot would otherwise survive the copy.
    QDir(vers).removeRecursively();
    QDir().mkpath(vers);
    const auto entrees =
        QDir(de).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& f : entrees) {
        const QString cible = vers + '/' + f.fileName();
        // A symlinked folder is not walked into; it goes to QFile::copy like any other entry.
        if (f.isDir() && !f.isSymLink())
            CopieArbre(f.filePath(), cible);
        else
            QFile::copy(f.filePath(), cible);
    }
}

// An unset variable, or one that is not a whole number, gives `defaut`, since toLongLong sets `ok`
// only when the whole text parses.
qint64 Env(const char* nom, qint64 defaut) {
    bool ok = false;
    const qint64 v = qEnvironmentVariable(nom).toLongLong(&ok);
    return ok ? v : defaut;
}

// The ledger's unit: 1/6000 of a centime.
constexpr qint64 kCentime = 6000;

// The tariff of each option, in centimes and minutes of the day. No hour lies between
// 01:00 and 04:00, where summer time changes.
struct Tarif {
    // plein and demi are centimes a minute (Seconde divides them by 60); base is the flat price
    // that covers a connection's first 180 seconds.
    int plein, demi, base;
    int deb, fin; // full-rate hours, inclusive to the minute
};
// Indexed by option number 0 to 4 and written into the store by Prepare; for example option 2
// charges 33 centimes a minute from 08:00 to 18:30.
constexpr Tarif kTarifs[5] = {{28, 14, 74, 8 * 60, 19 * 60},
                              {28, 14, 74, 8 * 60, 19 * 60},
                              {33, 17, 80, 8 * 60, 18 * 60 + 30},
                              {30, 15, 74, 8 * 60, 20 * 60},
                              {25, 12, 70, 7 * 60 + 30, 19 * 60 + 30}};
// In seconds, to match the "10:00" that Prepare writes as HForfait; Remplissage(4) refills to it.
constexpr qint64 kForfait4 = 10 * 3600; // HForfait "10:00"

QString HeureMinute(int m) {
    return QString::asprintf("%02d:%02d", m / 60, m % 60);
}
QString TextePrix(int centimes) {
    // 28 centimes become "0.28" before PrixDefaut turns the text into the store's price form.
    const QByteArray t = QString::asprintf("%d.%02d", centimes / 100, centimes % 100).toLatin1();
    return PrixDefaut(t.constData());
}
QString PrixFichierAttendu(qint64 unites) {
    // Rounds half up to the nearest centime: 2999 units give 0, so "0.00", and 3000 units give 1,
    // so "0.01".
    const qint64 c = (unites + kCentime / 2) / kCentime;
    return QString::asprintf("%lld.%02lld", c / 100, c % 100);
}

qint64 Remplissage(int k) {
    // The allowance in seconds that a renewal restores: 6 h for option 1, 20 h for option 2, 10 h
    // for option 4, and none for options 0 and 3.
    return k == 1 ? 6 * 3600 : k == 2 ? 20 * 3600 : k == 4 ? kForfait4 : 0;
}

// The same day next month, cut back to the month's end.
QDate MoisApres(const QDate& d) {
    // Going through the first of the month keeps addMonths from shifting the day; 31 January 2000
    // gives 1 February, so 29 February 2000.
    const QDate premier = QDate(d.year(), d.month(), 1).addMonths(1);
    return QDate(premier.year(), premier.month(), std::min(d.day(), premier.daysInMonth()));
}

struct Enregistrement {
    QString date, debut, fin, duree, prix;
    // Joins all five fields so that a failed comparison shows the whole record at once.
    std::string Texte() const {
        return (date + ' ' + debut + ' ' + fin + ' ' + duree + ' ' + prix).toStdString();
    }
};

// The end time is the start plus the duration, and the price is rounded as the history file shows
// it.
Enregistrement EnregistrementDe(const QDateTime& debut, qint64 duree, qint64 unites) {
    return {DateLongue(debut.date()), debut.toString("hh:mm:ss"),
            debut.addSecs(duree).toString("hh:mm:ss"), FormatDuree(duree),
            PrixFichierAttendu(unites)};
}

// What the program must do, tick by tick, told from the rules of the five options.
struct Grand {
    // The store.
    int sOpt = 0;
    // One allowance per option, like the store's per-option HReste keys; the validity date is
    // shared by all options.
    qint64 sReste[5] = {};
    QDate sValide;
    // The options in force in the program.
    int mOpt = 0;
    // Only the allowance of the option in force; Sauve writes it back into that option's slot
    // alone.
    qint64 mReste = 0;
    QDate mValide;
    // The open connection.
    bool ouverte = false;
    // Dated 30 s before the opening tick, so the duration reads 30 at once.
    qint64 m0 = 0;      // its start on the monotonic clock, ms
    qint64 dernier = 0; // the last second priced
    // Moves only on ticks that price a new second, so a record ends at the last priced second
    // rather than at a later empty tick.
    qint64 murPrix = 0; // the wall-clock second of the tick that priced it
    qint64 prix = 0;    // in units
    struct Journal {
        // The figures the program's journal file should hold after its last write; Tue turns them
        // into a record.
        qint64 duree = 0, dernierUtc = 0, prix = 0, reste = 0;
        int opt = 0;
        QDate valide;
    } journal;
    // The duration at the last journal write; a new write comes once 60 more seconds have been
    // priced.
    qint64 dernierJournal = 0;
    std::vector<Enregistrement> attendus;
    int renouvellements = 0;

    // Holidays computed once per year and reused for every later second of that year.
    std::map<int, TableFeries> feries;
    // Starts at the lowest value so the first call to Local always computes the day.
    qint64 minuteCache = std::numeric_limits<qint64>::min();
    QDate jourCache;
    int minuteJour = 0;

    void Charge() {
        // Called at every program start and at every opening, so the options in force always start
        // from what the store holds.
        mOpt = sOpt;
        mReste = sReste[sOpt];
        mValide = sValide;
    }
    void Sauve() {
        sOpt = mOpt;
        sReste[mOpt] = mReste;
        sValide = mValide;
    }
    void Renouvelle(const QDate& jour) {
        // Moves the validity forward by one month per call; a date several months behind catches
        // up over successive calls, one refill each.
        if (mValide >= jour) return;
        mValide = MoisApres(mValide);
        mReste = Remplissage(mOpt);
        ++renouvellements;
    }
    // The local day and minute of the day of a UTC second.
    void Local(qint64 utc) {
        // Floor division, so negative seconds round down: utc = -1 gives minute -1, not 0.
        const qint64 minute = utc / 60 - (utc % 60 < 0);
        if (minute == minuteCache) return;
        minuteCache = minute;
        // The conversion gives local time, so the day and the minute of the day follow the time
        // zone and its summer-time changes.
        const QDateTime t = QDateTime::fromSecsSinceEpoch(minute * 60);
        jourCache = t.date();
        minuteJour = t.time().hour() * 60 + t.time().minute();
    }
    bool Ferie(const QDate& j) {
        auto it = feries.find(j.year());
        // emplace runs only for a year that has not been seen yet.
        if (it == feries.end()) it = feries.emplace(j.year(), CalculFeries(j.year())).first;
        return JourFerie(it->second, j);
    }

    struct Cond {
        // W is Monday to Friday, Win is inside the full-rate hours, P is full rate (a weekday in
        // the window that is not a holiday), and Soir is after the window up to 22:00.
        bool W, Win, P, Soir;
    };
    Cond Conditions() {
        const Tarif& t = kTarifs[mOpt];
        Cond c{};
        c.W = jourCache.dayOfWeek() <= 5;
        c.Win = minuteJour >= t.deb && minuteJour <= t.fin;
        c.P = c.W && c.Win && !Ferie(jourCache);
        c.Soir = minuteJour > t.fin && minuteJour <= 22 * 60;
        return c;
    }
    // Exact in units because 6000 is a multiple of 60: 28 centimes a minute gives 2800 units a
    // second.
    qint64 Seconde(int centimesMinute) const { return centimesMinute * kCentime / 60; }

    // Charges the 30 seconds dated back at the opening. Option 0 charges nothing here, because
    // Prix sets the base at second 30.
    void Debut(int k) {
        const Cond c = Conditions();
        const Tarif& t = kTarifs[mOpt];
        const qint64 base = t.base * kCentime;
        if (k == 1 || k == 4 || k == 2) {
            // Option 2 also pays full price on weekday evenings, for example 19:01 to 22:00 under
            // option 1's hours.
            const bool plein = c.P || (k == 2 && c.W && c.Soir);
            if (plein) {
                prix = base;
            } else if (mReste >= 30) {
                // The 30 s drawn from the allowance are free for options 1 and 4; option 2 pays
                // half its half rate for them, so with demi = 17 that is 850 units a second times
                // 30, or 25 500 units.
                if (k == 2) prix = Seconde(t.demi) / 2 * 30;
                mReste -= 30;
            } else {
                prix = base;
            }
        } else if (k == 3) {
            // Option 3 pays its first minute at once, at the window's rate or the half rate.
            prix = (c.Win ? t.plein : t.demi) * kCentime;
        }
    }
    void Prix(int k, qint64 d) {
        const Cond c = Conditions();
        const Tarif& t = kTarifs[mOpt];
        const qint64 base = t.base * kCentime;
        switch (k) {
        case 0:
            // Every second up to 179 is covered by the base; from 180 on each second adds the full
            // or half rate.
            prix = d < 180 ? base : prix + Seconde(c.P ? t.plein : t.demi);
            return;
        case 3:
            // Option 3 adds one minute's price at each whole minute of the duration and nothing in
            // between.
            if (d % 60 == 0) prix += (c.Win ? t.plein : t.demi) * kCentime;
            return;
        default:
            break;
        }
        if (c.P) {
            prix = d < 180 ? base : prix + Seconde(t.plein);
        } else if (k == 2 && c.W && c.Soir) {
            prix = d < 180 ? base : prix + Seconde(t.demi);
        } else if (mReste > 0) {
            if (k == 2) prix += Seconde(t.demi) / 2;
            --mReste;
        } else {
            prix += Seconde(t.demi);
        }
    }

    // One tick of the program: the wall clock in ms, the monotonic clock, the link.
    void Tick(qint64 murMs, qint64 monoMs, bool lien) {
        // Floor division of milliseconds, as in Local, so times before the epoch round down.
        const qint64 mur = murMs / 1000 - (murMs % 1000 < 0);
        if (!lien) {
            // A dropped link closes the connection, but renewals still happen on idle days.
            if (ouverte) Ferme();
            Local(mur);
            Renouvelle(jourCache);
            return;
        }
        // Conditions reads mOpt after Charge, so the stored option's hours and prices apply at
        // once, while the pricing rules follow k.
        const int k = mOpt; // taken before the opening reloads the options
        const bool ouverture = !ouverte;
        if (ouverture) {
            Charge();
            ouverte = true;
            // For example, monoMs 1 000 000 gives m0 970 000 and a duration of 30 s; dernier 29
            // makes second 30 the first one priced.
            m0 = monoMs - 30'000;
            dernier = 29;
            prix = 0;
            Local(mur);
            Renouvelle(jourCache);
            Debut(k);
        }
        const qint64 duree = (monoMs - m0) / 1000;
        if (duree > dernier) murPrix = mur;
        bool minute = false;
        // Late ticks price every second they skipped, each at its own local minute, so a rate
        // change between two ticks falls on the right second.
        for (qint64 d = dernier + 1; d <= duree; ++d) {
            // Each second's wall time is found by shifting the monotonic time by this tick's
            // wall-minus-monotonic gap, so after a clock setting the priced seconds follow the new
            // wall clock.
            const qint64 finMs = m0 + d * 1000 + (murMs - monoMs);
            Local(finMs / 1000 - (finMs % 1000 < 0));
            Prix(k, d);
            minute = minute || (k == 3 && d % 60 == 0);
            Renouvelle(jourCache);
        }
        dernier = std::max(dernier, duree);
        // A journal write comes at the opening, at each option-3 minute and every 60 s otherwise:
        // with an opening at 30, the next write is at 90.
        if (ouverture || minute || dernier - dernierJournal >= 60) {
            journal = {dernier, mur, prix, mReste, mOpt, mValide};
            dernierJournal = dernier;
        }
    }
    // A connection lasts what was priced: it ends at the tick that priced its last second.
    void Ferme() {
        const QDateTime fin = QDateTime::fromSecsSinceEpoch(murPrix);
        // The record starts `dernier` seconds before the pricing tick, so it includes the 30
        // seconds dated back.
        attendus.push_back(EnregistrementDe(fin.addSecs(-dernier), dernier, prix));
        ouverte = false;
        // Resets the 60-second count so the next connection's first journal write comes at its
        // opening.
        dernierJournal = 0;
        Sauve();
    }
    // The program killed: a connection goes on record as its journal left it, the
    // allowance back to the journal's.
    void Tue() {
        // With no connection open there is nothing to record, and the store is left untouched.
        if (!ouverte) return;
        const Journal& j = journal;
        // The journaled price is rounded to whole centimes before the record is built.
        const qint64 centimes = (j.prix + kCentime / 2) / kCentime;
        attendus.push_back(EnregistrementDe(QDateTime::fromSecsSinceEpoch(j.dernierUtc - j.duree),
                                            j.duree, centimes * kCentime));
        // Only the store is restored; Demarre then reloads the options in force from it through
        // Charge.
        sReste[j.opt] = j.reste;
        sValide = j.valide;
        ouverte = false;
        dernierJournal = 0;
    }
};

struct Endurance : ::testing::Test, BancProgramme {
    FuseauHoraire fuseau{"Europe/Paris"};
    // Real files, on a memory file system where there is one: a month of journals is
    // hundreds of thousands of fsyncs.
    QTemporaryDir dossier{QDir("/dev/shm").exists() ? "/dev/shm/endurance-XXXXXX"
                                                    : QDir::tempPath() + "/endurance-XXXXXX"};
    // What the disk held at a step of a close, as a kill there would leave it.
    QTemporaryDir instantane{QDir("/dev/shm").exists()
                                 ? "/dev/shm/endurance-coupe-XXXXXX"
                                 : QDir::tempPath() + "/endurance-coupe-XXXXXX"};
    std::unique_ptr<Magasin> magasin;
    Grand g;
    std::mt19937_64 alea;
    // Only the last 60 events are kept, to be printed when a check fails.
    std::deque<std::string> journalEvenements;
    bool lien = false;
    // True while a plain file named "h" stands where the history folder should be.
    bool bloque = false;
    // The number of records already in the history when it was blocked; while it is blocked, any
    // record after these must be in the waiting file.
    size_t ecritsAvantBlocage = 0;
    struct {
        qint64 connexions = 0, tues = 0, sauts = 0, flaps = 0, flapsInvisibles = 0, relances = 0,
               options = 0, sauvegardes = 0, blocages = 0, ticks = 0, evenements = 0, veilles = 0,
               tuesEnCloture = 0;
    } n;

    QString Historique() { return dossier.filePath("h/Horavox"); }
    QString EtatDossier() { return dossier.filePath("etat"); }

    void Note(const std::string& quoi) {
        ++n.evenements;
        journalEvenements.push_back(horloge.t.toString("yyyy-MM-dd hh:mm:ss.zzz").toStdString() +
                                    " " + quoi);
        // Drops the oldest event once more than 60 are kept.
        if (journalEvenements.size() > 60) journalEvenements.pop_front();
    }
    qint64 Entre(qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(alea); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(alea); }

    void Demarre() {
        // The ledger reloads only after Lance, so it compares against whatever the start has
        // written back into the store.
        Lance(*magasin, Historique(), EtatDossier());
        g.Charge();
        ++n.relances;
        VerifieApresDemarrage();
    }

    void Prepare(const QDateTime& depart) {
        horloge.t = depart;
        magasin = std::make_unique<Magasin>(dossier.filePath("Horavox.ini"));
        Magasin::Lot lot(*magasin);
        for (int k = 0; k < 5; ++k) {
            const Tarif& t = kTarifs[k];
            magasin->Ecrit(Cle::Options, ClePerOption(Cle::HDebut, k), HeureMinute(t.deb));
            magasin->Ecrit(Cle::Options, ClePerOption(Cle::HFin, k), HeureMinute(t.fin));
            magasin->Ecrit(Cle::Options, ClePerOption(Cle::TarifPlein, k), TextePrix(t.plein));
            magasin->Ecrit(Cle::Options, ClePerOption(Cle::TarifReduit, k), TextePrix(t.demi));
            magasin->Ecrit(Cle::Options, ClePerOption(Cle::TarifBase, k), TextePrix(t.base));
            g.sReste[k] = Remplissage(k);
            magasin->Ecrit(Cle::Options, ClePerOption(Cle::HReste, k), FormatDuree(g.sReste[k]));
        }
        // Option 1 is in force at the start; every option begins with its full allowance.
        g.sOpt = 1;
        // A validity only ten days ahead makes the first renewal come early in the run.
        g.sValide = depart.date().addDays(10);
        magasin->Ecrit(Cle::Options, Cle::OptTarif, "1");
        magasin->Ecrit(Cle::Options, Cle::HForfait, "10:00");
        magasin->Ecrit(Cle::Options, Cle::DateValide, DateLongue(g.sValide));
        magasin->Ecrit(Cle::Sons, Cle::OptSon, "2");
    }

    // --- checks -----------------------------------------------------------------------
    std::vector<Enregistrement> Lus(const QString& chemin) {
        std::vector<Enregistrement> r;
        QFile f(chemin);
        // A missing or unreadable history reads as no records.
        if (!f.open(QIODevice::ReadOnly)) return r;
        const QByteArray o = f.readAll();
        // Only whole records are read; a partial record at the end is ignored.
        for (qsizetype i = 0; i + kTailleHistorique <= o.size(); i += kTailleHistorique) {
            HistoriqueConnexion h;
            std::memcpy(&h, o.constData() + i, sizeof h);
            const ChampsHistorique c = LitChamps(h);
            r.push_back({c.DateConnexion, c.HeureDebut, c.HeureFin, c.Duree, c.Prix});
        }
        return r;
    }
    void CompareHistorique() {
        // While blocked, the history lies in the set-aside folder, and the records that could not
        // be written wait in the state folder.
        std::vector<Enregistrement> lus =
            Lus(bloque ? dossier.filePath("h.de-cote/Horavox/Horavox.dat")
                       : CheminHistorique(Historique()));
        if (bloque) {
            // The set-aside history must not grow while the folder is blocked.
            EXPECT_EQ(lus.size(), ecritsAvantBlocage);
            const auto attente = Lus(EtatDossier() + "/Horavox.attente");
            lus.insert(lus.end(), attente.begin(), attente.end());
        }
        ASSERT_EQ(lus.size(), g.attendus.size()) << "records in history (and waiting)";
        for (size_t i = 0; i < lus.size(); ++i)
            ASSERT_EQ(lus[i].Texte(), g.attendus[i].Texte()) << "record " << i;
    }
    void CompareForfait() {
        const Reglages& r = p->Options();
        const EtatComptage& f = p->Comptage();
        ASSERT_EQ(r.OptTarif, g.mOpt);
        ASSERT_EQ(f.HReste, g.mReste) << "allowance in force";
        ASSERT_GE(g.mReste, 0);
        // The allowance must stay between zero and a full refill of the option in force.
        ASSERT_LE(g.mReste, Remplissage(g.mOpt));
        ASSERT_EQ(f.DValide, g.mValide) << "validity";
    }
    void CompareMagasin() {
        // Only the option in force, its own allowance slot and the shared date are checked.
        ASSERT_EQ(magasin->Lit(Cle::Options, Cle::OptTarif).toStdString(), std::to_string(g.sOpt));
        ASSERT_EQ(magasin->Lit(Cle::Options, ClePerOption(Cle::HReste, g.sOpt)).toStdString(),
                  FormatDuree(g.sReste[g.sOpt]).toStdString());
        ASSERT_EQ(magasin->Lit(Cle::Options, Cle::DateValide).toStdString(),
                  DateLongue(g.sValide).toStdString());
    }
    void VerifieApresDemarrage() {
        // A start must consume any journal left by a kill.
        ASSERT_FALSE(QFile::exists(EtatDossier() + "/Horavox.journal"));
        CompareHistorique();
        CompareMagasin();
        CompareForfait();
    }

    // --- the schedule -----------------------------------------------------------------
    void Tick(qint64 pasMs) {
        horloge.t = horloge.t.addMSecs(pasMs);
        sonde.r.connecte = lien;
        const bool etaitOuverte = g.ouverte;
        const int renouvellements = g.renouvellements;
        // The program ticks first and the ledger follows on the same clocks; the two must then
        // agree on state, price and duration.
        p->TickConnexion();
        g.Tick(horloge.t.toMSecsSinceEpoch(), horloge.monotonicMs(), lien);
        ++n.ticks;
        ASSERT_EQ(p->Etat().EnConnexion, g.ouverte);
        if (g.ouverte) {
            ASSERT_EQ(p->Etat().PrixConnexion().Unites(), g.prix)
                << "price at second " << g.dernier << " under option " << g.mOpt;
            ASSERT_EQ(p->Etat().DureeConnexion, g.dernier);
        }
        // The allowance is compared only at an opening, a close or a renewal; the store and the
        // history only at a close.
        if (etaitOuverte != g.ouverte || renouvellements != g.renouvellements) {
            CompareForfait();
            if (etaitOuverte && !g.ouverte) {
                CompareMagasin();
                CompareHistorique();
            }
        }
    }
    qint64 Pas() {
        // 80 % of ticks are on time, 17 % come 0.3 to 3 s apart, and 3 % are late by 10 to 60 s.
        const int r = int(Entre(0, 99));
        if (r < 80) return 1000;
        if (r < 97) return Entre(300, 3000);
        return Entre(10'000, 60'000);
    }
    void Saut() {
        // The wall clock is set 5 minutes or 2 days either way.
        static const qint64 sauts[] = {300, -300, 172800, -172800};
        const qint64 s = sauts[Entre(0, 3)];
        horloge.Regle(s);
        ++n.sauts;
        Note("wall clock set by " + std::to_string(s) + " s");
    }
    void Tue() {
        if (g.ouverte) {
            // What the ledger expects of the journal is what the file says.
            const auto j = LitFichierJournal(EtatDossier()).journal;
            ASSERT_TRUE(j.has_value());
            ASSERT_EQ(j->Dernier - j->Debut, g.journal.duree);
            ASSERT_EQ(j->Dernier, g.journal.dernierUtc);
            ASSERT_EQ(j->HReste, g.journal.reste);
        }
        p.reset();
        g.Tue();
        ++n.tues;
        Note(std::string("killed") + (lien ? " (link up)" : ""));
        dialogues.appels.clear();
        // 30 % of kills also block the history until a later Debloque.
        if (!bloque && Chance(0.3)) Bloque();
        horloge.t = horloge.t.addMSecs(Entre(500, 20'000));
        Demarre();
        Note("restarted");
    }
    void Bloque() {
        ecritsAvantBlocage = Lus(CheminHistorique(Historique())).size();
        // The rename fails when no history folder has been made yet, which is allowed here.
        ASSERT_TRUE(QDir(dossier.path()).rename("h", "h.de-cote") ||
                    !QDir(dossier.filePath("h")).exists());
        QFile obstacle(dossier.filePath("h"));
        ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
        bloque = true;
        ++n.blocages;
        Note("history blocked");
    }
    void Debloque() {
        ASSERT_TRUE(QFile::remove(dossier.filePath("h")));
        if (QDir(dossier.filePath("h.de-cote")).exists()) {
            ASSERT_TRUE(QDir(dossier.path()).rename("h.de-cote", "h"));
        }
        bloque = false;
        Note("history freed");
    }
    // Faults that may strike at any tick.
    void Hasards(double p) {
        // Per tick with p = 0.002: a 0.06 % chance of a clock setting and 0.03 % of a kill;
        // unblocking comes with chance p.
        if (Chance(p * 0.3)) Saut();
        if (Chance(p * 0.15)) Tue();
        if (bloque && Chance(p)) Debloque();
    }

    void Connexion() {
        const int r = int(Entre(0, 99));
        // 50 % of connections last up to 10 minutes, 35 % up to an hour, and 15 % one to four
        // hours.
        const qint64 duree = r < 50   ? Entre(2, 600)
                             : r < 85 ? Entre(600, 3600)
                                      : Entre(3600, 4 * 3600);
        ++n.connexions;
        Note("link up for " + std::to_string(duree) + " s");
        lien = true;
        // The end is measured on the monotonic clock, so clock settings neither shorten nor
        // lengthen the connection.
        const qint64 fin = horloge.monotonicMs() + duree * 1000;
        while (horloge.monotonicMs() < fin && !HasFailure()) {
            Tick(Pas());
            if (Chance(0.0005)) {
                ++n.flaps;
                Note("link down for one tick");
                // The ledger closes and reopens over that one tick, so one connection leaves two
                // records.
                lien = false;
                Tick(Pas());
                lien = true;
            }
            // No tick sees this drop, so neither the program nor the ledger changes; it is only
            // counted.
            if (Chance(0.001)) {
                ++n.flapsInvisibles;
                Note("link down and up between two ticks");
            }
            // A suspend that loses the link ends the connection.
            if (Chance(0.0005) && !Veille()) break;
            Hasards(0.002);
        }
        lien = false;
        // 20 % of connections end through a kill during their close.
        if (Chance(0.2) && !HasFailure())
            ClotureCoupee();
        else
            Tick(Pas());
    }
    // The program killed at a random step of a close (the final journal, the record, its
    // volumes, the options): the disk as the kill left it, then a start. One record of the
    // connection, with its final figures once the journal of its end was on disk, the last
    // journal's before.
    void ClotureCoupee() {
        // The ledger as it stood before the closing tick, used if the kill fell before the end was
        // journaled.
        const Grand avant = g;
        ArmeInstantane(int(Entre(1, 60)),
                       [this] { CopieArbre(dossier.path(), instantane.path()); });
        Tick(Pas());
        Desarme();
        if (!InstantanePris() || HasFailure()) return; // the close passed fewer steps
        p.reset();
        // The live folder is put back as the kill left it, and the store is reopened so that it
        // reads those files.
        CopieArbre(instantane.path(), dossier.path());
        magasin = std::make_unique<Magasin>(dossier.filePath("Horavox.ini"));
        const JournalTrouve laisse = LitFichierJournal(EtatDossier());
        // A journal without its end mark means the record did not count yet, so the record comes
        // from the last journal, as after any kill; otherwise the ledger's normal close stands.
        if (laisse.present && !(laisse.journal && laisse.journal->Fin)) {
            g = avant;
            g.Tue();
        }
        ++n.tuesEnCloture;
        Note("killed during the close");
        dialogues.appels.clear();
        horloge.t = horloge.t.addMSecs(Entre(500, 20'000));
        Demarre();
        Note("restarted");
    }
    // A suspend of the whole machine: no tick for up to ten hours, the link still up after it
    // or gone with it. False when the link is gone.
    bool Veille() {
        ++n.veilles;
        // Between 2 s and 10 h of monotonic and wall time pass in one tick.
        const qint64 ms = Entre(2'000, 10 * 3'600'000);
        lien = Chance(0.5);
        Note("suspended for " + std::to_string(ms) + " ms, link " + (lien ? "kept" : "gone"));
        Tick(ms);
        return lien;
    }
    void Repos() {
        const int r = int(Entre(0, 99));
        // 50 % of rests last up to 10 minutes, 40 % up to 4 h, and 10 % 4 to 16 h.
        const qint64 duree = r < 50   ? Entre(5, 600)
                             : r < 90 ? Entre(600, 4 * 3600)
                                      : Entre(4 * 3600, 16 * 3600);
        Note("idle for " + std::to_string(duree) + " s");
        if (Chance(0.3)) {
            const int k = int(Entre(0, 4));
            // Written straight to the store; the program picks it up at its next start or opening,
            // as Charge does for the ledger.
            magasin->Ecrit(Cle::Options, Cle::OptTarif, QString::number(k));
            g.sOpt = k;
            ++n.options;
            Note("option " + std::to_string(k) + " saved");
        }
        if (Chance(0.1)) {
            // The program's own options in force go to the store, and the ledger's Sauve does the
            // same.
            ASSERT_TRUE(SauveIni(*magasin, p->Options(), p->Comptage()));
            g.Sauve();
            ++n.sauvegardes;
            Note("options saved");
        }
        const qint64 fin = horloge.monotonicMs() + duree * 1000;
        while (horloge.monotonicMs() < fin && !HasFailure()) {
            // Idle, the program ticks every second; long waits go by in sparse ticks.
            Tick(fin - horloge.monotonicMs() > 120'000 ? Entre(20'000, 60'000) : Pas());
            Hasards(0.004);
        }
    }
};

TEST_F(Endurance, UnMoisDePannesAuHasard) {
    // A given ENDURANCE_TIRAGE replays the same draws; otherwise the seed mixes a random device
    // with the time.
    const quint64 tirage = quint64(Env(
        "ENDURANCE_TIRAGE", qint64(std::random_device{}() ^ (quint64(std::time(nullptr)) << 20))));
    const qint64 secondes = Env("SOAK_SECONDS", 50);
    // Three simulated years at most unless ENDURANCE_JOURS says otherwise.
    const qint64 joursMax = Env("ENDURANCE_JOURS", 3 * 365);
    std::printf("ENDURANCE_TIRAGE=%llu SOAK_SECONDS=%lld\n", (unsigned long long)tirage,
                (long long)secondes);
    std::fflush(stdout);
    alea = std::mt19937_64(tirage);

    // The run starts on 1 March 2000 at local midnight.
    const QDateTime depart(QDate(2000, 3, 1), QTime(0, 0, 0));
    Prepare(depart);
    Demarre();
    const auto debutReel = std::chrono::steady_clock::now();
    const qint64 mono0 = horloge.monotonicMs();
    auto jours = [&] { return (horloge.monotonicMs() - mono0) / 86'400'000; };
    auto ecoule = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - debutReel).count();
    };
    while (!HasFailure() && ecoule() < double(secondes) && jours() < joursMax) {
        if (Chance(0.5))
            Connexion();
        else
            Repos();
    }
    // The history is freed so that the last checks read it in its place.
    if (!HasFailure() && bloque) Debloque();
    if (!HasFailure()) {
        lien = false;
        // A final idle tick closes any open connection and checks its record.
        Tick(1000);
        CompareHistorique();
        // A silent stop with no connection open must add no record.
        p->Arrete(true);
        EXPECT_EQ(Lus(CheminHistorique(Historique())).size(), g.attendus.size());
    }

    const double reel = ecoule();
    std::printf("draw %llu: %lld simulated days, %lld connections, %lld kills, %lld clock "
                "settings, %lld flaps (%lld unseen), %lld restarts, %lld option changes, %lld "
                "saves, %lld blocked histories, %d renewals, %lld suspends, %lld kills in a close, "
                "%lld ticks; %.0f events "
                "a minute "
                "of real time (%.1f s)\n",
                (unsigned long long)tirage, (long long)jours(), (long long)n.connexions,
                (long long)n.tues, (long long)n.sauts, (long long)n.flaps,
                (long long)n.flapsInvisibles, (long long)n.relances, (long long)n.options,
                (long long)n.sauvegardes, (long long)n.blocages, g.renouvellements,
                (long long)n.veilles, (long long)n.tuesEnCloture, (long long)n.ticks,
                double(n.evenements) * 60.0 / reel, reel);
    // The seed and the last events are printed so a failed draw can be replayed.
    if (HasFailure()) {
        std::printf("Replay with ENDURANCE_TIRAGE=%llu. Last events:\n",
                    (unsigned long long)tirage);
        for (const std::string& e : journalEvenements)
            std::printf("  %s\n", e.c_str());
    }
}

} // namespace
