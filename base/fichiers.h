// Opening a file that may be anything: a FIFO, a device or a folder put in its place must
// neither block the program nor be read as if it were the file; reading and writing it at
// an offset, whole or not at all, and saying why not in French.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// Opens `chemin` with `drapeaux` (O_RDONLY, O_WRONLY | O_CREAT...) without waiting on a
// FIFO or a device, and keeps it only when it is a regular file. Returns the descriptor
// (close-on-exec, blocking again), or -1 with `erreur` set to the French reason.
int OuvreFichierOrdinaire(const QString& chemin, int drapeaux, QString& erreur, mode_t mode = 0644);

// True when `chemin` exists and is not a regular file once its links are followed.
bool ExisteSansEtreOrdinaire(const QString& chemin);

// The whole content of `chemin` when it is a regular file of at most `tailleMax` bytes,
// opened as OuvreFichierOrdinaire does. Otherwise empty, with `erreur` set to the French
// reason, or left empty when there is no file at all.
std::optional<QByteArray> LitFichierOrdinaire(const QString& chemin, qint64 tailleMax,
                                              QString& erreur);

// Renames whatever stands at `chemin` (a file, a link, a FIFO, a folder) to `chemin` +
// `suffixe`, or `chemin` + `suffixe` + "-2", "-3"... when that name is taken: nothing that
// was set aside earlier is replaced. Returns the new path, or empty with errno set.
QString MetDeCote(const QString& chemin, const QString& suffixe);

// The system's description of `err`, in the user's language (French here).
QString TexteErreur(int err);
// "<quoi> : <TexteErreur(err)>."
QString ErreurSysteme(const QString& quoi, int err);

// Reads exactly `n` bytes at `position` of `fd`, or returns false with errno set (EIO when
// the file ends first: it was shortened meanwhile).
bool LitA(int fd, char* octets, qint64 n, qint64 position);
// Writes exactly `n` bytes at `position` of `fd`, or returns false with errno set;
// `ecrits`, when given, gets how many were written.
bool EcritA(int fd, const char* octets, qint64 n, qint64 position, qint64* ecrits = nullptr);
// The data of `fd` on disk (fdatasync); false with errno set when they could not be.
bool SynchroniseDonnees(int fd);
// The size of the open file `fd`, -1 with errno set when fstat fails.
qint64 TailleDe(int fd);

// A descriptor closed at the end of its scope; -1 holds none.
class Descripteur {
  public:
    explicit Descripteur(int fd = -1) : m_fd(fd) {}
    ~Descripteur();
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int fd() const { return m_fd; }
    bool Ouvert() const { return m_fd >= 0; }
    // Closes now; false when close() reported a failure (errno set).
    bool Ferme();

  private:
    int m_fd;
};
