// The store of the volumes of the history's connections: the side file beside it
// ("Horavox.vol", format_volumes.h), read entry by entry for the listing, completed by its end
// after each record, rewritten whole (alignement_volumes.h) when it is out of step or after a
// deletion. A missing, short, damaged or out-of-step side file gives blank volumes, never
// wrong ones.
#pragma once

#include "history/alignement_volumes.h"
#include "history/format_volumes.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <limits>
#include <optional>
#include <vector>

struct HistoriqueConnexion;

inline const QString kFichierVolumes = QStringLiteral("Horavox.vol");
// The volumes of the records waiting for the history, beside "Horavox.attente".
inline const QString kFichierAttenteVolumes = QStringLiteral("Horavox.attente.vol");
// "<dossier>/Horavox.vol", `dossier` with or without its trailing '/'.
QString CheminVolumes(const QString& dossier);

// A side file read whole: every entry, those that do not read empty.
struct FichierVolumes {
    bool Present = false;
    EnteteVolumes Entete = EnteteVolumes::Abimee;
    std::vector<std::optional<EntreeVolumes>> Entrees;
    QString Raison; // in French, when it is there but could not be read
};
// One larger than `tailleMax` bytes is not read (Raison says so).
FichierVolumes LitFichierVolumes(const QString& chemin,
                                 qint64 tailleMax = std::numeric_limits<qint64>::max());

// Reads the side file of a history entry by entry, for the listing.
class LecteurVolumes {
  public:
    explicit LecteurVolumes(const QString& dossier);
    ~LecteurVolumes();
    LecteurVolumes(const LecteurVolumes&) = delete;
    LecteurVolumes& operator=(const LecteurVolumes&) = delete;

    // False without a side file whose header reads: every record is then blank.
    bool Ouvert() const { return m_fd >= 0; }
    // The entries of records premier+1 to premier+n into `entrees` (n of them, those beyond
    // the file or that do not read empty).
    void Lit(qint64 premier, qint64 n, std::vector<std::optional<EntreeVolumes>>& entrees);
    // The volumes of `h` from `entree`, when that entry is h's.
    static std::optional<Volumes> De(const HistoriqueConnexion& h,
                                     const std::optional<EntreeVolumes>& entree);

  private:
    int m_fd = -1;
    qint64 m_entrees = 0;
    std::vector<char> m_tampon;
};

// Puts the side file of `dossier` in step with the history's first `n` records by its end
// alone: when its last whole entry is its record's and at most 4096 records follow it, their
// entries are written after it, and `connus` go to the entries of their records. Stray bytes
// past the last entry are dropped. Returns false, writing nothing, when only a reading of the
// whole history can align it (RefaitVolumes), or when there is no side file and `connus`
// holds volumes; `erreur` gets the French reason of a failure, empty on success.
bool CompleteParLaFin(const QString& dossier, qint64 n, const std::vector<VolumesConnus>& connus,
                      QString& erreur);

// After record `numero` (from 1, `h`) was appended to the history of `dossier`: its entry,
// with `v` or blank. Completes a side file by its end (CompleteParLaFin); rewrites one that is
// out of step (salvaging the entries of the records it still matches) with FichierSur. Without a
// side file and without volumes there is nothing to write. `connus` are volumes of earlier records
// to put back at the same time. Returns the French reason of a failure, empty on success.
QString AjouteVolumes(const QString& dossier, qint64 numero, const HistoriqueConnexion& h,
                      const std::optional<Volumes>& v,
                      const std::vector<VolumesConnus>& connus = {});

// Rewrites the side file of `dossier` for the history as it stands: every record gets its
// entry back when the side file (or `connus`) has one for it: the whole history and the whole
// side file are read, for a worker thread when they are long. Returns the French reason of a
// failure, empty on success; once `abandon` is set, it stops soon with the side file as it was.
QString RefaitVolumes(const QString& dossier, const std::vector<VolumesConnus>& connus = {},
                      const std::atomic<bool>* abandon = nullptr);

// After the deletion rewrote the history: the side file without the entries of the deleted
// records. `avant` are the fingerprints of the old history's records, `retires` the deleted
// numbers (from 1, increasing). Nothing when there is no side file. Returns the French reason
// of a failure, empty on success.
QString RetireVolumes(const QString& dossier, const std::vector<quint64>& avant,
                      const std::vector<qint64>& retires);
