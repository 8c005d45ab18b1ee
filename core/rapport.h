// What the monitor tells of the connections it meters. It decides nothing for the rest of
// the program: the program, the window and the recorder each react to what it reports.
// A report is made when the thing happens, and the monitor goes on once the reactions have
// run: the options a reaction to `Ouverte` leaves in force are those the connection is
// metered under.
#pragma once

#include "base/montant.h"
#include "core/journal.h"

#include <QDateTime>
#include <QString>
#include <optional>

// A connection that has ended, with what its history record holds.
struct ConnexionFermee {
    QDateTime debut; // on the wall clock as it stands at the end
    qint64 duree = 0;
    Montant prix;
    JournalConnexion journal; // its last state, as a journal would say it
    bool arret = false;       // ended by the program's shutdown, not by the link
};

class RapportMoniteur {
  public:
    virtual ~RapportMoniteur() = default;
    // A link came up: a connection opened, dated 30 s before the tick that saw it.
    virtual void Ouverte() = 0;
    // A tick of an open connection priced its seconds: the duration and price so far, and
    // the icon of the last second ("TELROUGEDEC"/"TELVERTDEC").
    virtual void Comptee(qint64 duree, const Montant& prix, const QString& icone) = 0;
    // A tick without a connection: the icon of the tariff a connection would start under
    // ("TELROUGERAC"/"TELVERTRAC").
    virtual void EnAttente(const QString& icone) = 0;
    // The period of the spoken duration and price has elapsed (every tick when the period
    // does not read).
    virtual void AnnonceDue() = 0;
    // The allowance ran out during this connection; reported once per connection.
    virtual void ForfaitEpuise() = 0;
    // The allowance's remainder or validity date changed (seconds used, a renewal).
    virtual void ForfaitChange() = 0;
    // The monthly data allowance reached `pourcent` (80, then 100) of its size during this
    // tick, with `reste` bytes left (0 once spent); each is reported once per period, both
    // in the same tick when one tick crossed both.
    virtual void AlerteDonnees(int pourcent, quint64 reste) = 0;
    // What the journal of the open connection says now: at the opening, every 60 s and at
    // each minute charged under option 3.
    virtual void Journal(const JournalConnexion& j) = 0;
    virtual void Fermee(const ConnexionFermee& c) = 0;
};

// The tooltip of the notification-area icon. `volume`: the bytes received and sent since
// the opening, left out when the link's counters were never read.
QString InfobulleConnexion(qint64 duree, const Montant& prix,
                           std::optional<quint64> volume = std::nullopt);
QString InfobulleAttente();
