// Replacing a file whole or not at all. The bytes go to a temporary file beside it, reach
// the disk (fsync), and the temporary takes the file's place in one rename, itself made
// durable by an fsync of the folder: a stop at any moment leaves the old file or the new
// one, whole. The one way every file of the program is written over.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

class FichierSur {
  public:
    // How the temporary file is named, in the folder of the file.
    enum class Temporaire {
        // "<name>.tmp", or the name given: a stray one, left by a stop, is removed by the
        // next write. For the program's own files.
        Fixe,
        // "<name>.XXXXXX", a name no file holds yet: never takes anything of the user's.
        // For paths the user chooses.
        Unique,
    };

    // Opens the temporary file for `chemin`. A symbolic link at `chemin` is followed: the
    // file it leads to is replaced and the link stays. A new file gets `mode` (less the
    // umask); a replaced one keeps its permissions. A folder, a FIFO, a device or a
    // read-only file at `chemin` is refused and left as it is.
    explicit FichierSur(const QString& chemin, mode_t mode = 0666,
                        Temporaire temporaire = Temporaire::Fixe, const QString& nomFixe = {});
    // Without a Termine() that succeeded, the temporary file is removed: the file is untouched.
    ~FichierSur();
    FichierSur(const FichierSur&) = delete;
    FichierSur& operator=(const FichierSur&) = delete;

    // Appends to the temporary file. False once anything failed (the temporary is gone).
    bool Ecrit(const char* octets, qint64 n);
    bool Ecrit(const QByteArray& octets) { return Ecrit(octets.constData(), octets.size()); }

    // Flushes the temporary file to disk and renames it over the file. True when done.
    bool Termine();

    bool Ok() const { return m_raison.isEmpty(); }
    // After a failure: "Impossible d'écrire le fichier « chemin » : raison."
    QString Erreur() const;
    // The reason alone, in French, without a final full stop.
    const QString& Raison() const { return m_raison; }
    const QString& CheminTemporaire() const { return m_temporaire; }

  private:
    void Echoue(const QString& raison);

    QString m_chemin; // as given, for the messages
    QString m_final;  // the file the rename replaces, links followed
    QString m_temporaire;
    QString m_raison;
    int m_fd = -1;
    bool m_cree = false; // the temporary file exists and is ours to remove
    bool m_termine = false;
};

// `octets` written whole over `chemin` with FichierSur. Returns FichierSur::Erreur(),
// empty on success.
QString EcritFichierSur(const QString& chemin, const QByteArray& octets, mode_t mode = 0666,
                        FichierSur::Temporaire temporaire = FichierSur::Temporaire::Fixe);
