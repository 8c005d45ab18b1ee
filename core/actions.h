// What the monitor asks of the rest of the program. The program implements it with the
// real window, sounds, history and clock; tests record the calls.
#pragma once

#include <QDateTime>
#include <QString>

struct JournalConnexion;

class ActionsMoniteur {
  public:
    virtual ~ActionsMoniteur() = default;
    virtual void DitSonDeb() = 0;                  // start sound
    virtual void DitSonFin() = 0;                  // end sound
    virtual void DitSon(const QString& clip) = 0;  // a built-in clip ("DEPASSE")
    virtual void LitIni() = 0;                     // reload the options from the store
    virtual void SauveIni() = 0;                   // save the options to the store
    virtual void CacheFenetre() = 0;               // hide the main window
    virtual void VerrouillePages(bool verrou) = 0; // lock/unlock "&Options" and "&Sons"
    virtual void MiseAHeure() = 0;                 // set the clock from the time service
    virtual void AnnonceDureePrix(bool periodique) = 0;
    // The history record of a connection that began at `debut` (the wall clock as it stands
    // at its end) and lasted `duree` seconds, at PrixConnexion.
    virtual void Ecris(const QDateTime& debut, qint64 duree) = 0;
    virtual void ModifieIcone(const QString& icone, const QString& infobulle) = 0;
    virtual void ReglagesModifies() = 0; // HReste or DValide changed: re-show
    // The open connection's journal, rewritten at the opening, every 60 s and at each
    // minute charged under option 3.
    virtual void EcritJournal(const JournalConnexion& j) = 0;
    // The connection has been recorded (`j` is its final state): the journal has done its
    // work once the record is safely on disk.
    virtual void FermeJournal(const JournalConnexion& j) = 0;
};
