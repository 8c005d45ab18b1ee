// The once-a-second connection monitor: decides when a connection opens and closes,
// prices every second of it once and keeps the allowance renewed. It reports what happened
// (core/rapport.h) and leaves the rest of the program to react.
#pragma once

#include "core/etat.h"
#include "core/etat_comptage.h"
#include "core/journal.h"
#include "core/rapport.h"
#include "core/volume.h"
#include "holidays/feries.h"
#include "settings/reglages.h"

#include <QDateTime>
#include <optional>

// The local time of a tick without a time-zone conversion on every tick: the UTC offset
// is taken once a minute, and again whenever the local time goes backwards.
class HeureLocale {
  public:
    struct Instant {
        qint64 utc = 0;   // UTC as seconds counted from Julian day 0
        qint64 civil = 0; // local time as seconds counted from Julian day 0
    };
    Instant Lit(const QDateTime& t);
    // The local time of a second of the last `Lit`'s minute or of the seconds just before
    // it: exact unless the offset changed since the tick before.
    qint64 Civil(qint64 utc) const;

  private:
    qint64 m_decalage = 0; // local - UTC, in seconds
    qint64 m_decalagePrecedent = 0;
    qint64 m_finMinute = -1; // the offset holds for civil times before this
    qint64 m_dernierCivil = 0;
};

class Moniteur {
  public:
    Moniteur(const Reglages& r, EtatComptage& f, EtatConnexion& e, RapportMoniteur& rapport);

    // One tick: `maintenant` is the wall-clock time taken at its start and `monotoneMs` the
    // monotonic clock read with it (Clock::monotonicMs), `lienConnecte` the result of the
    // link probe taken right after (a failed probe is a link that is down). A connection
    // lasts what the monotonic clock counted: a wall clock set meanwhile adds or removes no
    // second. Every second since the last one priced is priced now, each at its own time of
    // day on the wall clock as it stands. A connection that ends lasts what was priced: a
    // link found down after a gap in the ticks (a suspend) ended at the tick before the gap.
    // `compteurs`: the link's counters read with the probe on a connected tick (empty when
    // they could not be read); they are never read while idle.
    void Tick(const QDateTime& maintenant, qint64 monotoneMs, bool lienConnecte,
              const std::optional<CompteursLien>& compteurs = std::nullopt);

    // At shutdown: ends a connection still being metered (reported as closed by the
    // shutdown), its seconds up to now priced first when the link is still up (Connecte, as
    // the caller's last probe found it). True when there was one.
    bool Arret(const QDateTime& maintenant, qint64 monotoneMs);

    // Reports the journal of the open connection as it stands (before a suspend); nothing
    // without one.
    void NoteJournal();

    // The holidays of the current year; recomputed when the year changes.
    const TableFeries& Feries(const QDate& jour);

    // What the journal would say if the connection ended at `dernierUtc`, after `duree`
    // seconds.
    JournalConnexion Journal(qint64 dernierUtc, qint64 duree) const;

  private:
    struct Seconde;
    void Ouvre(const QDateTime& maintenant, qint64 monotoneMs, const HeureLocale::Instant& i,
               int k);
    void Ferme(const QDateTime& maintenant, qint64 monotoneMs);
    // Seconds since the start of the open connection, by the monotonic clock.
    qint64 Duree(qint64 monotoneMs) const;
    // The start of a connection that has lasted `duree` at `fin`, on the wall clock as it
    // stands at `fin`; DebutConnexion follows it.
    QDateTime Debut(const QDateTime& fin, qint64 duree);
    // Reports the end of the open connection, at the last second priced, and clears its
    // state.
    void Termine(bool arret);
    // Prices the seconds from m_dernier + 1 to `duree`, `ecartMs` being the wall clock
    // minus the monotonic clock; true when an announcement fell due, `minute` set when
    // option 3 charged a minute.
    bool PriceJusquA(qint64 duree, qint64 ecartMs, int k, bool& minute);
    // The UTC second, counted from Julian day 0, at which second `d` of the connection ends.
    qint64 UtcDe(qint64 d, qint64 ecartMs) const;
    // How many seconds from `d` (up to `duree`) are priced together: the same day, the same
    // conditions of the time of day, the same side of the first three minutes. `civil` and
    // `jour` are second d's local time and day.
    qint64 Plage(qint64 d, qint64 duree, qint64 civil, const QDate& jour, qint64 ecartMs) const;
    Seconde SecondeDe(qint64 d);
    void Renouvelle(const QDate& jour);
    // Counts the bytes of one connected tick; returns the step they made.
    Volumes CompteVolume(const std::optional<CompteursLien>& compteurs, qint64 monotoneMs);
    // Takes the counted bytes of a step from the data allowance, prices those beyond it and
    // reports the warnings due.
    void ConsommeDonnees(const Volumes& pas);
    // The data allowance's state as the journal keeps it; empty without an allowance.
    std::optional<DonneesJournal> DonneesDuJournal() const;

    const Reglages& m_r;
    EtatComptage& m_f;
    EtatConnexion& m_e;
    RapportMoniteur& m_rapport;
    TableFeries m_feries{};
    int m_anneeFeries = 0;

    HeureLocale m_heure;
    CompteurVolume m_volume;
    qint64 m_debutMs = 0;        // start of the open connection, on the monotonic clock
    qint64 m_dernier = 0;        // the last second priced, counted from the start
    qint64 m_dernierJournal = 0; // the second the journal was last written at
    qint64 m_finPrix = 0;        // UTC seconds since the epoch of the tick that priced m_dernier
    QDate m_jourPrix;            // the day of second m_dernier
    QString m_icone;             // the icon of the last second priced
    QString m_T;                 // "hh:mm" of m_minuteT
    qint64 m_minuteT = -1;
    quint64 m_horsForfait = 0; // bytes of the open connection beyond the data allowance
};
