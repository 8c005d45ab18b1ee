// The journal of the open connection: what the history record and the allowance would be
// if the program stopped now. Rewritten whole while the connection runs, removed at its
// end; a journal found at start-up belongs to a program that did not stop.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Magasin;

struct JournalConnexion {
    QString Debut;     // start, "dd/mm/yyyy hh:mm:ss" (DebutConnexion)
    QString Dernier;   // the last second seen, same form
    float Prix = 0.0f; // PrixConnexion at that second
    int OptTarif = 0;  // the option whose allowance is HReste
    QString HReste;    // the allowance left, "hh:mm:ss"
    QString DValide;   // its validity date, long form

    bool operator==(const JournalConnexion&) const = default;
};

inline const QString kFichierJournal = QStringLiteral("Horavox.journal");

// The file's text: a first line naming it, then one "Cle=valeur" line per field (UTF-8).
// The price is written with every digit a float needs to read back exactly.
QByteArray TexteJournal(const JournalConnexion& j);

// Empty when the text is not a whole journal: first line, every field present, timestamps
// and allowance that read, the last second not before the start, a finite price >= 0.
std::optional<JournalConnexion> LitJournal(const QByteArray& texte);

// "<dossierEtat>/Horavox.journal".
QString CheminJournal(const QString& dossierEtat);

// Writes the journal whole or not at all (write, fsync, rename). The failure in French,
// empty on success; on failure the earlier journal is left as it was.
QString EcritJournal(const QString& dossierEtat, const JournalConnexion& j);

// The journal found in the folder at start-up.
struct JournalTrouve {
    bool present = false;                    // a file is there
    std::optional<JournalConnexion> journal; // what it says, when it reads
};
JournalTrouve LitFichierJournal(const QString& dossierEtat);

// Sets an unreadable journal aside under "Horavox.journal.illisible" (an older one of that
// name is replaced). Returns the new path, empty when the rename failed.
QString MetJournalDeCote(const QString& dossierEtat);

// Removes the journal; true when none is left.
bool EffaceJournal(const QString& dossierEtat);

// Writes the journaled allowance back to the store: HReste of the journal's option and
// DValide, in one save. False when the store could not be written.
bool RestaureForfait(Magasin& m, const JournalConnexion& j);
