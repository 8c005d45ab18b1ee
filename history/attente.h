// The records waiting for the history: those that could not be written when their
// connection closed, in the order they came, with their volumes. Kept in the state folder
// so that a stop loses none: "Horavox.attente" (72-byte records, each rewrite whole: write,
// fsync, rename) and beside it "Horavox.attente.vol" their volumes (format_volumes.h).
#pragma once

#include "base/volumes.h"
#include "history/enregistrement.h"

#include <QString>
#include <deque>
#include <optional>

inline const QString kFichierAttente = QStringLiteral("Horavox.attente");
// The most records that file is read with: far more than ever wait.
inline constexpr qint64 kAttenteMax = 100'000;

class FileAttente {
  public:
    struct Attendu {
        HistoriqueConnexion h;
        std::optional<Volumes> v; // empty: the record shows blank volumes
    };

    // From now on the two files of `dossierEtat` hold exactly the records that wait (once
    // Synchronise has run). Records found there wait first. A file there that cannot be read
    // (not a regular file, more than kAttenteMax records) is set aside: what became of it in
    // French, empty when both read. A records' file that cannot be set aside is never
    // written over: Gardee() is then false, and the records that come to wait stay in memory.
    QString Garde(const QString& dossierEtat);
    bool Gardee() const { return !m_chemin.isEmpty(); }

    void Ajoute(const Attendu& a); // the newest
    bool Vide() const { return m_attente.empty(); }
    qsizetype Taille() const { return qsizetype(m_attente.size()); }
    const Attendu& Premier() const { return m_attente.front(); }
    const Attendu& Ieme(qsizetype i) const { return m_attente[size_t(i)]; } // 0: the first
    void RetirePremier();
    // Whether `h` is the newest record waiting.
    bool Dernier(const HistoriqueConnexion& h) const;

    // Rewrites the two files when the records changed since they were last written whole.
    void Synchronise();
    // True when every waiting record is on disk, with its volumes: none waits, or the two
    // files hold them.
    bool Sure() const { return m_attente.empty() || m_sure; }
    const QString& Chemin() const { return m_chemin; } // empty: in memory only
    // The reason those files could not be written, in French.
    const QString& Erreur() const { return m_erreur; }

  private:
    QString SynchroniseVolumes() const;

    std::deque<Attendu> m_attente;
    QString m_chemin;
    QString m_erreur;
    bool m_sure = true;  // the files match m_attente
    bool m_sale = false; // m_attente changed since the files were written
};
