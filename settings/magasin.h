// The per-user settings store: an INI file of text values by section and key.
// Names compare without regard to case; an absent key yields the caller's default;
// every write replaces the file through a temporary file and a rename.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class Magasin {
  public:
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
    };

    void Recharge() const; // re-reads the file when it changed on disk
    bool Sauve();
    Section* TrouveSection(const QString& nom) const;

    QString m_chemin;
    mutable std::vector<Section> m_sections;
    mutable QDateTime m_dateFichier;
    mutable qint64 m_tailleFichier = -1;
    QString m_erreur;
    int m_lots = 0;
    bool m_sale = false;
};
