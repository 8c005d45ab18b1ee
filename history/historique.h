// The history file "Horavox.dat": a flat run of 72-byte Windows-1252 records, one per
// finished connection, in the order the connections ended.
#pragma once

#include "base/generale.h"
#include "base/montant.h"
#include "history/volumes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QObject;

struct HistoriqueConnexion {
    char DateConnexion[32]; // long date of the start, "mardi 14 décembre 1999"
    char HeureDebut[10];    // "hh:mm:ss"
    char HeureFin[10];      // "hh:mm:ss"
    char Duree[10];         // FormatDuree of the seconds from start to end
    char Prix[10];          // "12.50": a full stop and two decimals
};
static_assert(sizeof(HistoriqueConnexion) == 72, "a history record is 72 bytes");

inline constexpr qint64 kTailleHistorique = 72;
inline const QString kFichierHistorique = QStringLiteral("Horavox.dat");
inline const QString kFichierTemporaire = QStringLiteral("Horavox.tmp");
// Records that could not reach the history, kept in the state folder until they can.
inline const QString kFichierAttente = QStringLiteral("Horavox.attente");
// The most records that file is read with: far more than ever wait.
inline constexpr qint64 kAttenteMax = 100'000;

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
// record is on disk. A record that cannot be written is kept in memory, with its volumes, and
// written by a later Ecris or Reessaie, before any newer record.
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

    // Keeps the waiting records in "<dossierEtat>/Horavox.attente" (72-byte records, each
    // rewrite whole: write, fsync, rename) so that a stop loses none: from now on that file
    // holds exactly the records that wait, and "Horavox.attente.vol" their volumes.
    // Records found there wait first and are tried at once. A file there that cannot be
    // read (not a regular file, more than kAttenteMax records) is set aside: what became of
    // it in French, empty when both read.
    QString GardeAttente(const QString& dossierEtat);
    // True when every waiting record is on disk, with its volumes: none waits, or the two
    // files hold them.
    bool AttenteSure() const { return m_attente.empty() || m_attenteSure; }
    const QString& CheminAttente() const { return m_cheminAttente; }
    // The reason those files could not be written, in French.
    const QString& ErreurAttente() const { return m_erreurAttente; }

    qsizetype EnAttente() const { return static_cast<qsizetype>(m_attente.size()); }
    // Whether `h` is the newest record waiting.
    bool DernierAttendu(const HistoriqueConnexion& h) const;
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
    struct Attendu {
        HistoriqueConnexion h;
        std::optional<Volumes> v;
    };
    bool Ajoute(const Attendu& a);
    void EcritVolumes(qint64 numero, const Attendu& a);
    void MetVolumesEnPhase(qint64 n);
    void FinRealignement(const QString& erreur, size_t donnes);
    void SynchroniseAttente();
    QString SynchroniseVolumesAttente() const;

    QString m_dossier;
    std::deque<Attendu> m_attente;
    std::vector<VolumesConnus> m_volumesEnSuspens;
    QString m_erreurVolumes;
    QString m_erreur;
    QString m_cheminAttente; // empty: the waiting records live in memory only
    QString m_erreurAttente;
    bool m_attenteSure = true;  // the waiting files match m_attente
    bool m_attenteSale = false; // m_attente changed since the side file was written
    qint64 m_seuilRealignement = 4096;
    bool m_realigne = false;
    std::shared_ptr<std::atomic<bool>> m_abandon;
    std::unique_ptr<QObject> m_retour; // where the worker's result is handed back
    std::thread m_fil;
};
