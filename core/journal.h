// The journal of the open connection: what the history record and the allowance would be
// if the program stopped now. Rewritten whole while the connection runs, removed at its
// end; a journal found at start-up belongs to a program that did not stop.
#pragma once

#include "base/montant.h"
#include "core/volume.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

class Magasin;

// The data allowance's state: bytes left, next renewal date (invalid when not yet dated)
// and the last warning given this period (0, 80, 100).
struct DonneesJournal {
    quint64 Reste = 0;
    QDate Renouvellement;
    int Alerte = 0;

    bool operator==(const DonneesJournal&) const = default;
};

// The monthly budget's state: the last warning given in its period (0, 1, 80, 100) and the
// period's first day.
struct BudgetJournal {
    int Alerte = 0;
    QDate Periode;

    bool operator==(const BudgetJournal&) const = default;
};

struct JournalConnexion {
    qint64 Debut = 0;   // start, UTC seconds since the epoch: Dernier minus the duration
    qint64 Dernier = 0; // the last second seen, UTC seconds since the epoch
    Montant Prix;       // PrixConnexion at that second, kept to the centime
    int OptTarif = 0;   // the option whose allowance is HReste
    qint64 HReste = 0;  // the allowance left in seconds, "hh:mm:ss" in the file
    QDate DValide;      // its validity date, long form in the file
    // The bytes received and sent so far; empty when they were not counted.
    std::optional<Volumes> Volume;
    // The data allowance's state; empty without an allowance.
    std::optional<DonneesJournal> Donnees;
    // The monthly budget's state; empty while it has none (no budget, or not dated yet).
    std::optional<BudgetJournal> Budget{};
    // The connection has ended: Debut, Dernier and Prix are its record, written after this
    // journal, and the allowance is what it left.
    bool Fin = false;

    bool operator==(const JournalConnexion&) const = default;
};

inline const QString kFichierJournal = QStringLiteral("Horavox.journal");

// The file's text: a first line naming it, then one "Cle=valeur" line per field (UTF-8).
// Instants are UTC seconds, so that the hour repeated when summer time ends is told apart;
// the price is rounded to the centime ("12.50"). The volume, when there is one, adds the
// lines "Recus" and "Envoyes", the data allowance the lines "ResteDonnees",
// "RenouvellementDonnees" and "AlerteDonnees", the budget the lines "AlerteBudget" and
// "PeriodeBudget", the journal of an ended connection the line
// "Fin=1", which a reader that does not know them passes over.
QByteArray TexteJournal(const JournalConnexion& j);

// Empty when the text is not a whole journal: first line, every field present, instants
// and allowance that read, the last second not before the start, a price >= 0, and either
// both volume lines as whole numbers >= 0 or neither, the three data allowance lines that
// read (a whole number, an empty or long date, 0, 80 or 100) or none, the two budget lines
// that read (0, 1, 80 or 100 and a long date) or neither. The journal of earlier
// versions (local times "dd/mm/yyyy hh:mm:ss", a float price; no volume) reads too.
std::optional<JournalConnexion> LitJournal(const QByteArray& texte);

// "<dossierEtat>/Horavox.journal".
QString CheminJournal(const QString& dossierEtat);

// Writes the journal whole or not at all (write, fsync, rename). The failure in French,
// empty on success; on failure the earlier journal is left as it was.
QString EcritJournal(const QString& dossierEtat, const JournalConnexion& j);

// The journal found in the folder at start-up.
struct JournalTrouve {
    bool present = false;                    // something is there
    std::optional<JournalConnexion> journal; // what it says, when it reads
    QString raison; // in French, when it could not be read: not a file, too large...
};
JournalTrouve LitFichierJournal(const QString& dossierEtat);

// Sets an unreadable journal aside under "Horavox.journal.illisible" ("...illisible-2" and so
// on when that name is taken). Returns the new path, empty when the rename failed.
QString MetJournalDeCote(const QString& dossierEtat);

// Removes the journal; true when none is left.
bool EffaceJournal(const QString& dossierEtat);

// Writes the journaled allowance back to the store: HReste of the journal's option and
// DValide, and the data allowance's and the budget's states when it has them, in one save. False
// when the store could not be written.
bool RestaureForfait(Magasin& m, const JournalConnexion& j);
