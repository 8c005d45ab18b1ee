// The history file "Horavox.dat": a flat run of 72-byte Windows-1252 records, one per
// finished connection, in the order the connections ended.
#pragma once

#include "base/generale.h"
#include "base/montant.h"
#include "history/attente.h"
#include "history/enregistrement.h"
#include "history/volumes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QObject;

inline const QString kFichierHistorique = QStringLiteral("Horavox.dat");
inline const QString kFichierTemporaire = QStringLiteral("Horavox.tmp");

// Windows-1252 both ways. Characters the code page lacks become '?'.
QByteArray VersCp1252(const QString& texte);
QString DeCp1252(const char* octets, qsizetype n);

// The text of one field: decoded, leading and trailing spaces removed.
QString TexteChamp(const char* champ, qsizetype largeur);

// The texts of a record, each trimmed.
struct ChampsHistorique {
    QString DateConnexion, HeureDebut, HeureFin, Duree, Prix;
};
ChampsHistorique LitChamps(const HistoriqueConnexion& h);

// A record of five texts, each space-filled or cut to its width.
HistoriqueConnexion FaitHistorique(const ChampsHistorique& champs);

// The record of a connection that began at `debut` and lasted `duree` seconds, at `prix`:
// filed under the day it started, its end `duree` seconds later.
HistoriqueConnexion HistoriqueDe(const QDateTime& debut, qint64 duree, Montant prix);
// The same from two timestamps "dd/mm/yyyy hh:mm:ss", the duration between them; a
// timestamp that does not read is stored as it was given rather than lost.
HistoriqueConnexion HistoriqueDe(const QString& debut, const QString& fin, Montant prix);

// A price in the file's form: "0.00", "12.50", "1234.05"; rounded once, to the centime.
QString PrixFichier(Montant prix);

// A price text read with a full stop as decimal point, whatever the locale: blanks
// anywhere ignored, the longest leading number taken, 0 when there is none.
double LireNombre(const QString& texte);
double LireNombre(const char* octets, qsizetype n); // the same on the file's bytes

// "<dossier>/Horavox.dat", `dossier` with or without its trailing '/'.
QString CheminHistorique(const QString& dossier);

// The number (from 1) of the last whole record of the history of `dossier` when that record
// is `h`, else 0. Opened as a regular file only: whatever else stands there ends with nothing.
qint64 NumeroDuDernier(const QString& dossier, const HistoriqueConnexion& h);

// Appends records to the history, and their volumes to its side file (volumes.h) once the
// record is on disk. A record that cannot be written waits (FileAttente, attente.h), with its
// volumes, and is written by a later Ecris or Reessaie, before any newer record.
// A side file that its end alone cannot bring back in step with a long history is rewritten
// on a worker thread, whose result comes back through the event loop of the thread that
// made the Historique; until then the volumes given wait in memory (VolumesSurs).
class Historique {
  public:
    explicit Historique(QString dossier = {}); // empty: RepProgramme()
    // A realignment still running stops soon, leaving the side file as it was.
    ~Historique();
    Historique(const Historique&) = delete;
    Historique& operator=(const Historique&) = delete;

    // False when the record could not be written now and no earlier record was already
    // waiting: the first failure of a run of failures, for the program to tell the user.
    // `volumes` empty: the record shows blank volumes.
    bool Ecris(const HistoriqueConnexion& h, const std::optional<Volumes>& volumes = std::nullopt);
    // Writes the waiting records; cheap when none waits. True when none waits any more.
    bool Reessaie();

    // Keeps the waiting records in the state folder `dossierEtat` (FileAttente::Garde):
    // those found there are tried at once. What became of files that could not be read, in
    // French; empty when both read.
    QString GardeAttente(const QString& dossierEtat);
    // The records waiting for the history.
    const FileAttente& Attente() const { return m_attente; }
    qsizetype EnAttente() const { return m_attente.Taille(); }
    const QString& Dossier() const { return m_dossier; }
    // The reason of the latest failure, in French.
    const QString& DerniereErreur() const { return m_erreur; }

    // Volumes of records already in the history whose entry could not be written: kept in
    // memory and put in with the next record written (a whole rewrite of the side file, so
    // not at every Reessaie). The reason of the latest failure, in French.
    qsizetype VolumesEnSuspens() const { return qsizetype(m_volumesEnSuspens.size()); }
    // A stop between a record's write and its entry's leaves the record blank; whoever still
    // knows its volumes (the journal of its connection) gives them here. They go to the
    // history's last record when it is `h` and has none; one that has some keeps them. False
    // when the last record is not `h`, or the side file could not be written.
    bool CompleteVolumes(const HistoriqueConnexion& h, const Volumes& v);
    const QString& ErreurVolumes() const { return m_erreurVolumes; }
    // True when every volume given is in the side file: none waits in memory.
    bool VolumesSurs() const { return m_volumesEnSuspens.empty(); }
    // A rewrite of the side file runs on the worker thread.
    bool Realigne() const { return m_realigne; }
    // Histories of more records than this have their side file rewritten on the worker
    // thread; shorter ones at once (4096 unless changed).
    void RealigneAuDelaDe(qint64 enregistrements) { m_seuilRealignement = enregistrements; }

  private:
    using Attendu = FileAttente::Attendu;
    bool Ajoute(const Attendu& a);
    void RetireDejaEcrits();
    void EcritVolumes(qint64 numero, const Attendu& a);
    void MetVolumesEnPhase(qint64 n);
    void FinRealignement(const QString& erreur, size_t donnes);

    QString m_dossier;
    FileAttente m_attente;
    std::vector<VolumesConnus> m_volumesEnSuspens;
    QString m_erreurVolumes;
    QString m_erreur;
    qint64 m_seuilRealignement = 4096;
    bool m_realigne = false;
    std::shared_ptr<std::atomic<bool>> m_abandon;
    std::unique_ptr<QObject> m_retour; // where the worker's result is handed back
    std::thread m_fil;
};
