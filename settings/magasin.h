// The per-user settings store: an INI file of text values by section and key.
// Names compare without regard to case; an absent key yields the caller's default;
// every write replaces the file through a temporary file and a rename. Loading takes time
// in proportion to the file's size; a file far larger than any the program writes is set
// aside under another name and the defaults are used.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Magasin {
  public:
    // A real file is under 2 KB: anything over this is no settings file of ours.
    static constexpr qint64 TailleMax = 1024 * 1024;

    // `chemin` is the INI file; it need not exist yet.
    explicit Magasin(QString chemin);

    // $XDG_CONFIG_HOME/Horavox/Horavox.ini (default ~/.config).
    static QString CheminParDefaut();

    QString Lit(const QString& section, const QString& cle, const QString& defaut = {}) const;
    // Writes the value and saves the file at once (unless a Lot is open). Returns false
    // when the file could not be written; the value is kept in memory all the same.
    bool Ecrit(const QString& section, const QString& cle, const QString& valeur);

    const QString& Chemin() const { return m_chemin; }
    // The last write failure, in French, empty when the last save went well.
    const QString& DerniereErreur() const { return m_erreur; }
    // Why the file on disk was not used (too large, not a regular file), in French; empty
    // when it was read or did not exist. For the program to show once.
    const QString& Avertissement() const { return m_avertissement; }

    // Groups many writes into one save of the file.
    class Lot {
      public:
        explicit Lot(Magasin& m) : m_m(m) { ++m_m.m_lots; }
        ~Lot() {
            if (--m_m.m_lots == 0 && m_m.m_sale) m_m.Sauve();
        }
        Lot(const Lot&) = delete;
        Lot& operator=(const Lot&) = delete;

      private:
        Magasin& m_m;
    };

  private:
    struct Entree {
        QString cle;
        QString valeur;
    };
    struct Section {
        QString nom;
        std::vector<Entree> entrees;
        QHash<QString, size_t> index; // case-folded key -> entry
        Entree* Trouve(const QString& cle);
        void Pose(const QString& cle, const QString& valeur);
    };

    void Recharge() const; // re-reads the file when it changed on disk
    void Analyse(const QString& texte) const;
    void MetDeCote(qint64 taille) const;
    bool Sauve();
    Section* TrouveSection(const QString& nom) const;
    Section& SectionPour(const QString& nom) const;

    QString m_chemin;
    mutable std::vector<Section> m_sections;
    mutable QHash<QString, size_t> m_indexSections; // case-folded name -> section
    mutable QDateTime m_dateFichier;
    mutable qint64 m_tailleFichier = -1;
    QString m_erreur;
    mutable QString m_avertissement;
    // The file on disk could not be set aside: it is never written over.
    mutable bool m_protege = false;
    int m_lots = 0;
    bool m_sale = false;
};
