// What a stop of the program must not lose, and what the next start puts back: the
// journal of the open connection and the records still waiting for the history.
#pragma once

#include "core/etat_comptage.h"
#include "core/journal.h"
#include "core/rapport.h"

#include <QString>

class Historique;
class Magasin;
struct Reglages;

class Reprise {
  public:
    Reprise(Historique& historique, Magasin& magasin, QString dossierEtat);

    const QString& Dossier() const { return m_dossierEtat; }

    // At start-up: the records left waiting go to the history first, then a journal left
    // by a run that did not stop becomes the record of its connection, up to the last
    // second it saw, and the allowance goes back to what it says. What happened, in
    // French for the user; empty when nothing was left. Whatever stands in the place of
    // those files and cannot be read (not a file, too large) is set aside and told.
    QString Reprend();

    // Rewrites the open connection's journal. A French warning when a run of failures
    // begins; empty otherwise.
    QString EcritJournal(const JournalConnexion& j);
    // The close of a connection, in an order a stop at any point neither undoes nor doubles:
    // the journal of its end first (its record and the allowance it left), then the record
    // and its volumes, then the options `r` with the allowance `f`, and the journal removed
    // once the record is safely on disk (until then it keeps the connection).
    struct Cloture {
        bool historique = true; // false: the first failure of a run of history failures
        bool options = true;    // false: the options could not be saved
    };
    Cloture Clos(const ConnexionFermee& c, const Reglages& r, const EtatComptage& f);
    // At each tick: the waiting records again, and, without a connection, the journal
    // removed once its record is safe.
    void Reessaie(bool enConnexion);
    // At the last close, the journal holds the connection whose record is only in memory.
    bool JournalGarde() const { return m_journalGarde; }

  private:
    QString RepriseJournal();
    QString RepriseJournal(const JournalConnexion& j);
    void EnregistreJournal(const JournalConnexion& j);
    void EffaceJournalSiSur();

    Historique& m_historique;
    Magasin& m_magasin;
    QString m_dossierEtat;
    bool m_journalEnEchec = false;  // this connection's journal could not be written
    bool m_journalAEffacer = false; // kept until its connection's record is on disk
    bool m_journalGarde = false;
};
