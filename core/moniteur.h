// The once-a-second connection monitor: decides when a connection opens and closes,
// prices every second of it once and keeps the allowance renewed.
#pragma once

#include "core/actions.h"
#include "core/etat.h"
#include "core/journal.h"
#include "holidays/feries.h"
#include "settings/reglages.h"

#include <QDateTime>

class Magasin;

// The local time of a tick without a time-zone conversion on every tick: the UTC offset
// is taken once a minute, and again whenever the local time goes backwards.
class HeureLocale {
  public:
    struct Instant {
        qint64 utc = 0;   // seconds since the epoch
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
    Moniteur(Reglages& r, EtatConnexion& e, ActionsMoniteur& a, Magasin& m);

    // One tick: `maintenant` is the time taken at its start, `lienConnecte` the result of
    // the link probe taken right after (a failed probe is a link that is down). Every
    // second since the last one priced is priced now, each at its own time of day.
    void Tick(const QDateTime& maintenant, bool lienConnecte);

    // At shutdown: records a connection still being metered as ended now, whatever the
    // link did since the last tick, and saves the settings. True when one was recorded.
    bool Arret(const QDateTime& maintenant);

    // The holidays of the current year; recomputed when the year changes.
    const TableFeries& Feries(const QDate& jour);

    // What the journal would say if the connection ended at `dernier`.
    JournalConnexion Journal(const QDateTime& dernier) const;

    // A clock moved forward by more than this during a connection has been set: only the
    // current second is priced.
    static constexpr qint64 kSautMax = 86400;

  private:
    struct Seconde;
    void Ouvre(const QDateTime& maintenant, const HeureLocale::Instant& i, int k);
    void Ferme(const QDateTime& maintenant);
    void CompteConnexions();
    // Prices the seconds from m_dernier + 1 to `duree`; true when an announcement fell
    // due, `minute` set when option 3 charged a minute.
    bool PriceJusquA(qint64 duree, int k, bool& minute);
    Seconde SecondeDe(qint64 d);
    void Renouvelle(const QDate& jour);

    Reglages& m_r;
    EtatConnexion& m_e;
    ActionsMoniteur& m_a;
    Magasin& m_magasin;
    TableFeries m_feries{};
    int m_anneeFeries = 0;

    HeureLocale m_heure;
    qint64 m_debutUtc = 0;       // start of the open connection, seconds since the epoch
    qint64 m_dernier = 0;        // the last second priced, counted from the start
    qint64 m_dernierJournal = 0; // the second the journal was last written at
    QString m_icone;             // the icon of the last second priced
    QString m_T;                 // "hh:mm" of m_minuteT
    qint64 m_minuteT = -1;
    QString m_valideTexte; // DValide as last read, and its day
    QDate m_valide;
};
